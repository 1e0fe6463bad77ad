/*
 * Produces the program's random numbers. Each number drawn comes from NextU32, which advances a
 * 64-bit state, and the other draws map its 32 bits to a range. The same seed followed by the same
 * calls gives the same results, so adding, dropping or reordering one draw shifts all later ones.
 * A file-level pointer, separate from any generator's state, names the one currently bound.
 */
#include "platform/Random.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace ww {
namespace {

constexpr std::uint64_t MULTIPLIER = 6364136223846793005ULL;
// The reference generator's stream 54; any odd increment works, this one keeps us comparable.
constexpr std::uint64_t STREAM = 54;

std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

} // namespace

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

// Stepping once before and once after adding the seed mixes it into the state before the first
// output. The increment becomes 54 * 2 + 1 = 109, odd as the generator needs for its full period.
void Random::Seed(std::uint64_t seed) {
    state = 0;
    increment = (STREAM << 1u) | 1u;
    NextU32();
    state += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state;
    state = old * MULTIPLIER + increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when rot is 0, where a shift by 32 would be
    // undefined.
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Reject the few low values that would make some results more likely than others.
    const std::uint32_t threshold = (0u - bound) % bound;
    // For bound 6 the threshold is 2^32 mod 6 = 4, so 0 to 3 are redrawn and the 4294967292 values
    // left divide evenly by 6.
    for (;;) {
        const std::uint32_t r = NextU32();
        if (r >= threshold) {
            return r % bound;
        }
    }
}

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // Widened because b - a can overflow an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - static_cast<std::int64_t>(a));
    return static_cast<int>(static_cast<std::int64_t>(a) + Below(span));
}

float Random::Value() {
    // Dividing by 2^32 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0);
}

float Random::ValueBelowOne() {
    // 24 bits fit a float exactly, so the result can never round up to 1.
    return static_cast<float>(NextU32() >> 8u) * (1.0f / 16777216.0f);
}

float Random::Range(float a, float b) {
    const double t = static_cast<double>(NextU32()) / 4294967295.0;
    const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t;
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    // Rounding to float could step past an end; lo and hi also allow a > b.
    return std::clamp(static_cast<float>(v), lo, hi);
}

bool Random::Chance(float percent) {
    // The two early returns consume no draw, so the percentage affects how far the sequence
    // advances.
    if (percent <= 0.0f) {
        return false;
    }
    if (percent >= 100.0f) {
        return true;
    }
    return Range(0.0f, 100.0f) < percent;
}

std::uint64_t Random::TimeSeed() {
    static std::atomic<std::uint64_t> counter{0};
    const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto mono = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter separates calls that read the same clock values.
    return SplitMix64(wall ^ SplitMix64(mono + counter.fetch_add(1)));
}

namespace {
Random* bound = nullptr;
} // namespace

Random::ScopedBind::ScopedBind(Random& generator) : previous(bound) {
    bound = &generator;
}

// Nested bindings must end in reverse order, or a stale pointer is restored.
Random::ScopedBind::~ScopedBind() {
    bound = previous;
}

void Random::Bind(Random* generator) {
    bound = generator;
}

Random* Random::Bound() {
    return bound;
}

} // namespace ww
