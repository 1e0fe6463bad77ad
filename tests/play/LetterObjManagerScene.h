#pragma once
// The play scene of the wheel tests: the core managers with their level fixtures, the shared pools,
// the game's theme, the wheel and the preview strip as the game builds them, and a play mode that
// records where the flying letters of a found word start. Touches are given at the letters' places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "play/LetterObj.h"
#include "play/LetterObjManager.h"
#include "play/LettersSelected.h"
#include "play/WheelBuilder.h"
#include "progression/ThemeBuilder.h"
#include "progression/ThemeManager.h"
#include "tests/core/CoreScene.h"
#include "ui/PoolsManager.h"

// The core's test mode, which also keeps the start points of every found-word animation.
class RecordingMode : public TestGameMode {
public:
    std::vector<std::vector<ww::Vec2>> flights;
    ww::Routine AnimationFoundWord(std::vector<LetterTextBase*> letters,
                                   std::vector<ww::Vec2> pointsStart) override {
        (void)letters;
        flights.push_back(pointsStart);
        co_return;
    }
};

struct WheelScene {
    CoreScene core;
    RecordingMode* mode = nullptr;
    PoolsManager* pools = nullptr;
    ThemeManager* themes = nullptr;
    WheelParts wheel;
    bool introDone = false;

    GameHarnessOptions Options(std::uint64_t seed = 12345) {
        CoreSceneOptions o;
        o.withMode = false;
        GameHarnessOptions h = coretest::Options(core, o);
        h.seed = seed;
        auto buildCore = h.build;
        h.build = [this, buildCore](ww::Scene& scene, ww::Node& root) {
            buildCore(scene, root);
            mode = &root.AddChild("testMode").AddComponent<RecordingMode>();
            mode->gameMode = GameMode::NORMAL;
            pools = &root.AddChild("pools").AddComponent<PoolsManager>();
            themes = &ThemeBuilder::Build(scene, root);
            wheel = WheelBuilder::Build(scene, root);
        };
        return h;
    }

    LetterObjManager& Wheel() { return *wheel.manager; }

    // Starts level 0 (CAT, ACT) and builds the wheel with the given letters; touches are accepted once
    // the intro has ended.
    void Play(GameHarness& h, const std::string& letters = "CAT") {
        h.Advance(0.2f);
        core.game->PlayGameLastLevel();
        introDone = false;
        Wheel().SetUp(letters, [this] {
            introDone = true;
            core.game->SetAnimationPlaying(false);
        });
        h.Advance(0.8f);
    }

    LetterObj* Letter(const std::string& letter, int nth = 0) {
        for (LetterObj* l : Wheel().GetLetterObjs())
            if (l->GetLetter() == letter && nth-- == 0)
                return l;
        return nullptr;
    }

    // A reference-screen point (top-left origin, y down) of a canvas point.
    static ww::Vec2 Screen(ww::Vec2 canvas) { return {canvas.x + 540.f, 960.f - canvas.y}; }
    static ww::Vec2 ScreenOf(ww::Node& node) { return Screen(node.Rect().CanvasPosition()); }

    // Presses on the first letter and drags across the others, one event each; no release.
    void DragOver(GameHarness& h, const std::vector<std::string>& letters) {
        for (std::size_t i = 0; i < letters.size(); ++i) {
            LetterObj* l = Letter(letters[i]);
            ASSERT_NE(l, nullptr) << letters[i];
            // Slightly off the centre, as a finger is.
            const ww::Vec2 p = ScreenOf(l->GetNode()) + ww::Vec2(14.f, -9.f);
            if (i == 0) {
                h.Press(p.x, p.y);
                // Past the drag threshold, still on the letter: the wheel takes the whole drag.
                h.Drag(p.x + 20.f, p.y);
            } else {
                h.Drag(p.x, p.y);
            }
        }
    }

    std::string Selection() {
        std::string s;
        for (LetterObj* l : Wheel().lettersSelect)
            s += l->GetLetter();
        return s;
    }
};
