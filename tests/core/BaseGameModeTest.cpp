// The mode contract's own behaviour: registration and the first reset, the booster buttons shown,
// layout changes followed only while a level is set up, and what the base operations answer.
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "tests/core/CoreScene.h"

namespace {

// Opens the protected fade helper to the test.
class FadeMode : public TestGameMode {
public:
    using BaseGameMode::PlayAnimFade;
};

} // namespace

TEST(BaseGameMode, FollowsLayoutChangesOnlyWhileALevelIsSetUp) {
    CoreScene core;
    std::vector<std::vector<BoosterType>> shown;
    std::vector<BaseGameMode*> observers;
    int tilesReturned = 0;
    CoreSceneOptions o;
    // The hooks are set in configure because BuildCore runs it before adding the mode, so they
    // already exist when the mode registers itself and does its first reset.
    o.configure = [&](GameManager& g) {
        g.hooks.showBoosterButtons = [&](const std::vector<BoosterType>& b) { shown.push_back(b); };
        g.hooks.registerLayoutObserver = [&](BaseGameMode& m) { observers.push_back(&m); };
        g.hooks.returnFlyingTiles = [&] { ++tilesReturned; };
    };
    GameHarness h(coretest::Options(core, o));
    core.mode->buttonsBoosterUseInGame = {BoosterType::HINT, BoosterType::MAGNIFIER};
    h.Advance(0.2f);
    // One entry means the mode registered exactly once; the same pointer twice would fail as well.
    EXPECT_EQ(observers, (std::vector<BaseGameMode*>{core.mode}));
    EXPECT_EQ(core.mode->resetCount, 1); // 0.1 s after its start
    EXPECT_EQ(tilesReturned, 1);

    core.mode->NotifyLayoutChange();
    h.Advance(0.1f);
    EXPECT_EQ(core.mode->layoutChanges, 0) << "no level set up yet";

    core.game->PlayGameLastLevel();
    EXPECT_EQ(shown, (std::vector<std::vector<BoosterType>>{{BoosterType::HINT, BoosterType::MAGNIFIER}}));
    EXPECT_EQ(core.mode->currentLevel, core.game->GetCurrentLevelData());
    core.mode->NotifyLayoutChange();
    h.Advance(0.02f);
    EXPECT_EQ(core.mode->layoutChanges, 0) << "the layout settles for 0.04 s first";
    // 0.02 s plus 0.03 s makes 0.05 s since the notification, just past the 0.04 s wait, so
    // exactly one LayoutChange has run.
    h.Advance(0.03f);
    EXPECT_EQ(core.mode->layoutChanges, 1);

    // The next level set up straight after a win, without going home: still one step per change.
    h.Advance(0.3f);
    // SetUp runs a second time here with no Reset between. If each set-up added its own
    // subscription, the single notification below would raise the count from 1 to 3 instead of 2.
    core.game->PlayGameLastLevel();
    core.mode->NotifyLayoutChange();
    h.Advance(0.1f);
    EXPECT_EQ(core.mode->layoutChanges, 2);

    // Filled by hand so that the clearing done on the way back to the menu can be seen. That reset
    // also returns the flying tiles, which takes tilesReturned from 1 (start-up) to 2.
    core.mode->widthOnRows = {1.f, 2.f};
    core.game->BackToMenu();
    EXPECT_TRUE(core.mode->widthOnRows.empty());
    EXPECT_EQ(tilesReturned, 2);
    core.mode->NotifyLayoutChange();
    h.Advance(0.1f);
    EXPECT_EQ(core.mode->layoutChanges, 2) << "back home, the mode no longer follows the layout";
}

TEST(BaseGameMode, TheStartUpResetSparesALevelStartedBeforeIt) {
    CoreScene core;
    GameHarness h(coretest::Options(core));
    h.Advance(0.05f); // the controller and the level content have started; the reset is still due
    core.game->PlayGameLastLevel();
    ASSERT_EQ(core.mode->setUpCount, 1);
    // The clock reaches about 0.25 s, well past the 0.1 s at which the start-up reset would have
    // run. Had it run, it would have undone the level just set up, and "Reset" would be the last
    // call.
    h.Advance(0.2f);
    EXPECT_EQ(core.mode->resetCount, 0);
    EXPECT_EQ(core.mode->calls.back(), "SetUp");
}

TEST(BaseGameMode, BaseOperationsAndTheFadeHelper) {
    CoreScene core;
    CoreSceneOptions o;
    // Without the test mode, core.mode stays null and the FadeMode added below stands in for it.
    o.withMode = false;
    GameHarness h(coretest::Options(core, o));
    auto& mode = h.Root().AddChild("fadeMode").AddComponent<FadeMode>();
    EXPECT_TRUE(mode.IsShowDictionary());
    EXPECT_EQ(mode.SearchWordData("CAT"), nullptr) << "no level yet";
    EXPECT_FALSE(mode.BaseGameMode::BoosterHint());

    LevelData level;
    level.wordsOnLevel.push_back(std::make_unique<WordData>("CAT", false, 0, 0));
    mode.currentLevel = &level;
    // The qualified call runs the base version whatever a subclass overrides. Lower-case "cat"
    // finds the stored "CAT", so the search ignores case.
    EXPECT_EQ(mode.BaseGameMode::SearchWordData("cat"), level.wordsOnLevel[0].get());

    int fades = 0, callbacks = 0;
    std::tuple<ww::Node*, float, float, float> args{};
    core.game->hooks.playAnimFade = [&](ww::Node& n, float value, float delay, float duration,
                                        std::function<void()> done) {
        ++fades;
        args = {&n, value, delay, duration};
        done();
    };
    // With a null node the helper returns before the hook, and the completion callback is dropped
    // too, so callers can't count on it to continue a sequence.
    mode.PlayAnimFade(nullptr, 1.f, 0.f, 0.2f, [&] { ++callbacks; });
    EXPECT_EQ(fades, 0) << "nothing without an object";
    EXPECT_EQ(callbacks, 0);
    auto& panel = h.Root().AddChild("panel");
    mode.PlayAnimFade(&panel, 0.5f, 0.1f, 0.3f, [&] { ++callbacks; });
    EXPECT_EQ(fades, 1);
    EXPECT_EQ(args, (std::tuple<ww::Node*, float, float, float>{&panel, 0.5f, 0.1f, 0.3f}));
    EXPECT_EQ(callbacks, 1);
}
