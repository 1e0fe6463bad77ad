/*
 * Checks the seeded generator: its exact output, repeatability, the bounds of its integer and
 * float ranges, and the spread of its chances and shuffles. The statistical tests use fixed seeds,
 * so they give the same result on each run; only the last test depends on the time.
 */
#include "platform/Random.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace ww {
namespace {

// The reference PCG32 (seed 42, stream 54) gives these first outputs; matching them proves that the
// numbers do not depend on the compiler or the standard library.
TEST(RandomTest, MatchesTheReferenceGenerator) {
    Random random(42);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                      0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (const std::uint32_t value : expected) {
        EXPECT_EQ(random.NextU32(), value);
    }
}

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
    Random a(7);
    Random b(7);
    Random c(8);
    std::vector<int> first;
    // Two seeds may agree on single draws, so one difference among the fifty is enough.
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const int va = a.Range(0, 1000);
        first.push_back(va);
        EXPECT_EQ(va, b.Range(0, 1000));
        differs = differs || va != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    a.Seed(7);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(a.Range(0, 1000), first[static_cast<std::size_t>(i)]);
    }
}

TEST(RandomTest, IntegerRangeExcludesUpperEndAndIsUniform) {
    Random random(1);
    // An empty or reversed integer range gives its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-3, -2), -3);
    std::map<int, int> counts;
    constexpr int DRAWS = 60000;
    for (int i = 0; i < DRAWS; ++i) {
        // Six values are possible, -2 to 3, so each is expected 10000 times, give or take 1000.
        const int v = random.Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        ++counts[v];
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [value, count] : counts) {
        EXPECT_NEAR(count, DRAWS / 6, DRAWS / 60) << value; // within 10 %
    }
    // The widest range does not overflow.
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 4294967295, which does not fit in an int.
        const int v = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangesStayInsideBothEnds) {
    Random random(3);
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = random.Range(-2.5f, 2.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 2.5f);
        // Unlike the integer version, the float range accepts its ends in reverse order and draws
        // between them.
        const float reversed = random.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    // About 20 of 20000 uniform draws fall below 0.001, and as many above 0.999.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 20000; ++i) {
        // Value may return 1 itself; this variant must not.
        const float v = random.ValueBelowOne();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

TEST(RandomTest, ChanceFollowsThePercentage) {
    Random random(11);
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        EXPECT_FALSE(random.Chance(0.0f));
        EXPECT_FALSE(random.Chance(-5.0f));
        EXPECT_TRUE(random.Chance(100.0f));
        hits += random.Chance(25.0f) ? 1 : 0;
    }
    // A quarter of 20000 is 5000; the standard deviation is about 61, so 300 is a wide margin.
    EXPECT_NEAR(hits, 5000, 300);
}

TEST(RandomTest, ShuffleIsAUniformPermutation) {
    Random random(5);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> items = {1, 2, 3};
        random.Shuffle(items);
        ++seen[items];
    }
    // Three items have six orders, each expected 1000 times in 6000 shuffles.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_NEAR(count, 1000, 150);
    }
    std::vector<std::string> words = {"a", "b", "c", "d", "e", "f", "g"};
    random.Shuffle(words);
    // A set of seven shows that no word was lost or doubled.
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 7u);
    std::vector<int> empty;
    random.Shuffle(empty);
    std::vector<int> one = {9};
    random.Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(RandomTest, TimeSeedsDiffer) {
    // The two calls follow each other at once, so a seed made only from a coarse clock would fail.
    EXPECT_NE(Random::TimeSeed(), Random::TimeSeed());
}

} // namespace
} // namespace ww
