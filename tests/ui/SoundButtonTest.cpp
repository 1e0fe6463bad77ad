/*
 * Presses a button in a running scene and compares the names of the sounds played with the
 * expected one. Each case builds its own harness, so no sound carries over from the case before.
 */
#include "ui/SoundButton.h"

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/SoundPlayer.h"
#include "platform/SoundSynth.h"
#include "support/GameHarness.h"

namespace {

TEST(SoundButtonTest, PlaysOnPressDownTheNamedSoundOrTheClick) {
    // An empty name falls back to the synthesizer's click.
    const std::pair<const char*, const char*> cases[] = {{"goldEarn", "goldEarn"},
                                                         {"", ww::SoundSynth::CLICK}};
    for (auto [name, played] : cases) {
        GameHarnessOptions o;
        o.build = [&](ww::Scene&, ww::Node& root) {
            auto& n = root.AddChild("button");
            n.Rect().SetCentered({200, 200});
            n.AddComponent<ww::Image>();
            n.AddComponent<ww::Button>();
            n.AddComponent<SoundButton>().nameAudio = name;
        };
        GameHarness game(o);
        game.Frames(1);
        // Forgets whatever the first frame played, so the list holds just what the press causes.
        game.Sound().ClearPlayedNames();
        game.Press(540, 960); // the centre of the canvas
        EXPECT_EQ(game.Sound().PlayedNames(), std::vector<std::string>{played}) << name;
        game.Release();
        EXPECT_EQ(game.Sound().PlayedNames().size(), 1u) << "the release plays nothing more";
    }
}

} // namespace
