/*
 * Passes random draws to the bound ww::Random, or to a private one when none is bound.
 */
#include "ui/RandomUtility.h"

void RandomUtility::Bind(ww::Random* generator) {
    ww::Random::Bind(generator);
}

ww::Random* RandomUtility::Bound() {
    return ww::Random::Bound();
}

ww::Random& RandomUtility::Generator() {
    if (auto* bound = ww::Random::Bound())
        return *bound;
    // Created and seeded on the first unbound use, then kept, so its sequence carries on whenever
    // nothing is bound.
    static ww::Random fallback(ww::Random::TimeSeed());
    return fallback;
}

int RandomUtility::RandomIntHalvoEngine(int min, int max) {
    return Generator().Range(min, max);
}

float RandomUtility::RandomFloatHalvoEngine(float min, float max) {
    return Generator().Range(min, max);
}

int RandomUtility::RandomInteger(int min, int max) {
    return Generator().Range(min, max);
}

float RandomUtility::RandomFloat(float min, float max) {
    return min + (max - min) * Generator().ValueBelowOne();
}
