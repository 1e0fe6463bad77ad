/*
 * Checks random helpers that draw from a generator bound from outside, and the list and text
 * helpers next to them. The fixture binds a generator with a fixed seed before a test and unbinds
 * it afterwards, so the draws are the same in every run. The binding is shared state: number draws
 * and shuffles advance the same generator, which is why reseeding it replays both, provided they
 * are called in the same order.
 */
#include "ui/RandomUtility.h"

#include <gtest/gtest.h>
#include <numeric>
#include <set>

#include "ui/Extensions.h"

namespace {

struct BoundRandom : ::testing::Test {
    ww::Random random{1234};
    void SetUp() override { RandomUtility::Bind(&random); }
    void TearDown() override { RandomUtility::Bind(nullptr); }
};

TEST_F(BoundRandom, RangesFollowTheGameConventions) {
    EXPECT_EQ(RandomUtility::RandomIntHalvoEngine(4, 4), 4);
    // Reversed integer bounds give the first argument back, unlike the float version below, which
    // draws between reversed bounds.
    EXPECT_EQ(RandomUtility::RandomInteger(7, 3), 7);
    EXPECT_EQ(RandomUtility::RandomFloat(2.f, 2.f), 2.f);
    std::set<float> reversed; // min + (max - min) * r also holds when max < min: (max, min]
    for (int i = 0; i < 50; ++i) {
        const float f = RandomUtility::RandomFloat(5.f, 3.f);
        ASSERT_GT(f, 3.f);
        ASSERT_LE(f, 5.f);
        reversed.insert(f);
    }
    // Rules out a helper that simply returns the first bound, since 5 would pass the range checks
    // above.
    EXPECT_GT(reversed.size(), 1u);
    std::set<int> ints;
    // With 2000 draws over 0, 1 and 2, a value that never turns up points to a wrong range and not
    // to bad luck.
    for (int i = 0; i < 2000; ++i) {
        const int a = RandomUtility::RandomInteger(0, 3);
        ASSERT_GE(a, 0);
        ASSERT_LT(a, 3);
        ints.insert(a);
        const float f = RandomUtility::RandomFloat(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LT(f, 2.f);
        const float g = RandomUtility::RandomFloatHalvoEngine(1.f, 2.f);
        ASSERT_GE(g, 1.f);
        // The upper bound is allowed here but not for RandomFloat above; this is the difference
        // between the two.
        ASSERT_LE(g, 2.f);
    }
    EXPECT_EQ(ints.size(), 3u);
}

TEST_F(BoundRandom, SameSeedSameDrawsAndShuffles) {
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    random.Seed(99);
    const int first = RandomUtility::RandomInteger(0, 1000);
    Extensions::Shuffle(a);
    // Rewinds the generator. The integer is drawn again before the shuffle because it uses up part
    // of the sequence; without it the second shuffle would start from another state and give
    // another order.
    random.Seed(99);
    EXPECT_EQ(RandomUtility::RandomInteger(0, 1000), first);
    Extensions::Shuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected); // a permutation of the same elements
}

// Each scope puts back what was bound when it began: inner gives way to outer, and outer to null.
// Scopes must therefore end in the reverse order of their start.
TEST(RandomUtilityTest, ScopedBindRestoresThePreviousGenerator) {
    ww::Random outer(1), inner(2);
    {
        RandomUtility::ScopedBind a(outer);
        {
            RandomUtility::ScopedBind b(inner);
            EXPECT_EQ(&RandomUtility::Generator(), &inner);
        }
        EXPECT_EQ(&RandomUtility::Generator(), &outer);
    }
    EXPECT_EQ(RandomUtility::Bound(), nullptr);
}

// Text without letters counts as both upper and lower case, since nothing in it contradicts
// either. Mixed case is neither, and letters outside ASCII are judged like the others.
TEST(ExtensionsTest, LetterCase) {
    struct Case {
        const char* text;
        bool upper, lower;
    } cases[] = {{"WORD", true, false}, {"word", false, true},  {"Word", false, false},
                 {"123-!", true, true}, {"ÄRGER", true, false}, {"ärger", false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::IsUpper(c.text), c.upper) << c.text;
        EXPECT_EQ(Extensions::IsLower(c.text), c.lower) << c.text;
    }
}

// The empty list is the delicate one: size() is unsigned, so a loop running down from size() - 1
// would wrap round to a huge index.
TEST(ExtensionsTest, ShuffleOfShortListsIsHarmless) {
    std::vector<int> empty, one{5};
    Extensions::Shuffle(empty);
    Extensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{5});
}

} // namespace
