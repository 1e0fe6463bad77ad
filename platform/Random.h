#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ww {

// The game's one random number generator: PCG32 (O'Neill's XSH-RR output on a 64-bit LCG) with our
// own mapping to ranges, so that one seed gives the same numbers on every compiler and platform
// (std distributions differ between standard libraries). Time-seeded in play, fixed seed in tests.
//
// Draws: Range(int a, int b) is uniform in [a, b) and yields a when b <= a; Range(float a, float b) is
// uniform in [a, b], both ends included; Chance(p) compares a draw from [0, 100] with p: true when the
// draw is below p, so Chance(0) is never true and Chance(100) (or more) always is.
// Not thread-safe; not for anything secret.
class Random {
public:
    explicit Random(std::uint64_t seed);

    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    int Range(int a, int b);
    float Range(float a, float b);
    float Value();
    // Uniform in [0, 1), 1 excluded (for "min + (max - min) * r" draws that must stay below max).
    float ValueBelowOne();
    bool Chance(float percent);

    // Fisher-Yates: for n from the count down to 2, swap element n-1 with one drawn from [0, n).
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t n = items.size(); n >= 2; --n) {
            const int j = Range(0, static_cast<int>(n));
            if (static_cast<std::size_t>(j) != n - 1) {
                using std::swap;
                swap(items[static_cast<std::size_t>(j)], items[n - 1]);
            }
        }
    }

    // A seed that differs between runs and between calls within a run.
    static std::uint64_t TimeSeed();

    // The game-wide generator: the one that draws made outside the scene's services come from
    // (RandomUtility and the shuffles built on it). The app and the test harness bind the scene's
    // generator beside its services, so that one seed replays a whole game. A binding never owns the
    // generator and puts the previous one back when it ends.
    class ScopedBind {
    public:
        explicit ScopedBind(Random& generator);
        ~ScopedBind();
        ScopedBind(const ScopedBind&) = delete;
        ScopedBind& operator=(const ScopedBind&) = delete;

    private:
        Random* previous;
    };
    static void Bind(Random* generator);
    // The bound generator, or null.
    static Random* Bound();

private:
    // A uniform draw in [0, bound) without modulo bias; bound must be > 0.
    std::uint32_t Below(std::uint32_t bound);

    std::uint64_t state = 0;
    std::uint64_t increment = 0;
};

} // namespace ww
