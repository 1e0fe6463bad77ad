#include "ui/RandomUtility.h"

namespace {
ww::Random* bound = nullptr;
} // namespace

void RandomUtility::Bind(ww::Random* generator) {
    bound = generator;
}

ww::Random* RandomUtility::Bound() {
    return bound;
}

RandomUtility::ScopedBind::ScopedBind(ww::Random& generator) : previous(bound) {
    bound = &generator;
}

RandomUtility::ScopedBind::~ScopedBind() {
    bound = previous;
}

ww::Random& RandomUtility::Generator() {
    if (bound)
        return *bound;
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
