/*
 * Drives the demo scene through the game harness, with taps, drags and keys at given positions or
 * node paths, and reads the outcome from the node tree and the sound player. The fixture builds a
 * fresh scene for every test, so an open popup or a scrolled list never carries over. Animations
 * move only when a test advances the time.
 */
#include "app/DemoScene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "support/GameHarness.h"

using namespace ww;

namespace {
struct DemoSceneTest : ::testing::Test {
    // A plain pointer to the object that Build returns by reference. It is set when the harness
    // builds the scene, so it is usable only after SetUp.
    DemoScene* demo = nullptr;
    std::unique_ptr<GameHarness> game;
    void SetUp() override {
        GameHarnessOptions o;
        o.build = [this](Scene& scene, Node& root) { demo = &DemoScene::Build(scene, root); };
        game = std::make_unique<GameHarness>(o);
        game->Frames(2);
    }
};
} // namespace

TEST_F(DemoSceneTest, ThePanelOpensOnTapAndClosesWithTheBackKeyOrItsCloseButton) {
    ASSERT_TRUE(game->Find("demo/popup"));
    EXPECT_FALSE(game->Find("demo/popup")->ActiveSelf());
    ASSERT_TRUE(game->Tap("demo/open"));
    // The added tenth of a second carries the time past the end of the opening animation, so the
    // scale below has reached 1.
    game->Advance(DemoScene::POPUP_OPEN_SECONDS + 0.1f);
    EXPECT_TRUE(game->Find("demo/popup")->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(game->Find("demo/popup")->Rect().LocalScale().x, 1.f);
    // The shade takes presses: the play button under it is not reached.
    game->Tap("demo/play");
    EXPECT_TRUE(game->Sound().PlayedNames().empty());

    game->Key(Key::Escape);
    game->Advance(DemoScene::POPUP_CLOSE_SECONDS + 0.1f);
    EXPECT_FALSE(game->Find("demo/popup")->ActiveSelf());
    EXPECT_FALSE(game->Find("demo/shade")->ActiveSelf());

    ASSERT_TRUE(game->Tap("demo/open"));
    game->Advance(0.5f);
    ASSERT_TRUE(game->Tap("demo/popup/close"));
    game->Advance(0.5f);
    EXPECT_FALSE(demo->IsPopupOpen());
    EXPECT_FALSE(game->Find("demo/popup")->ActiveSelf());
    EXPECT_FALSE(game->Tap("demo/popup/close")); // inactive now
}

TEST_F(DemoSceneTest, ThePlayButtonPlaysRisingNotes) {
    ASSERT_TRUE(game->Tap("demo/play"));
    ASSERT_TRUE(game->Tap("demo/play"));
    // The second press must give the next note, not the first one again.
    EXPECT_EQ(game->Sound().PlayedNames(), (std::vector<std::string>{"combo_block_1", "combo_block_2"}));
}

TEST_F(DemoSceneTest, TheListHasFiftyRowsAndScrollsByDragging) {
    EXPECT_TRUE(game->Find("demo/list/viewport/content/row_1"));
    ASSERT_TRUE(game->Find("demo/list/viewport/content/row_50"));
    EXPECT_FALSE(game->Find("demo/list/viewport/content/row_51"));
    Node* content = game->Find("demo/list/viewport/content");
    float before = content->Rect().CanvasPosition().y;
    // Drag upwards inside the list (reference pixels, y down): the content follows.
    game->Press(540, 1700);
    // Moves in steps of 20 pixels, as a finger would, for 400 pixels in all from the press at
    // 1700. The check asks for only 300, which leaves room for movement used up before the drag
    // takes hold.
    for (int y = 1680; y >= 1300; y -= 20)
        game->Drag(540, static_cast<float>(y));
    game->Release();
    game->Advance(1.f);
    // Canvas positions grow upwards while the pointer's y grows downwards, so dragging up raises
    // this value.
    EXPECT_GT(content->Rect().CanvasPosition().y, before + 300.f);
}

TEST_F(DemoSceneTest, TheHarnessTakesAScreenshotAndDumpsTheTree) {
    // The process id keeps test runs at the same time from writing to one file.
    auto path = std::filesystem::temp_directory_path() / ("ww-demo-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(game->Screenshot(path.string(), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
    std::string dump = game->DumpJson();
    EXPECT_NE(dump.find("\"path\": \"demo/title\""), std::string::npos);
    EXPECT_NE(dump.find("\"text\": \"Wordwheel\""), std::string::npos);
}
