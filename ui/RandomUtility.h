#pragma once
// Random draws of the game. Every draw goes through one generator: the game-wide ww::Random once the
// app (or a test) has bound the scene's generator (ww::Random::ScopedBind, or Bind here), so that a
// fixed seed replays a whole game; before that, or after Bind(nullptr), an own time-seeded generator.
// It never owns the bound generator: whoever binds it unbinds it before the generator goes away.
#include "platform/Random.h"

class RandomUtility {
public:
    // Binds a generator for its lifetime and restores the previous one when it goes; the app and
    // the test harness hold one beside the scene's services.
    using ScopedBind = ww::Random::ScopedBind;

    static void Bind(ww::Random* generator);
    static ww::Random* Bound();
    static ww::Random& Generator();

    // Uniform integer in [min, max); min when max <= min.
    static int RandomIntHalvoEngine(int min, int max);
    // Uniform real in [min, max], both ends included.
    static float RandomFloatHalvoEngine(float min, float max);
    // Uniform integer in [min, max); min when max <= min.
    static int RandomInteger(int min, int max);
    // min + (max - min) * a uniform real in [0, 1): max itself is never drawn (with max < min the
    // draw lies in (max, min]).
    static float RandomFloat(float min, float max);
};
