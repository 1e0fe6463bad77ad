/*
 * Checks the script language from source text to effect: Parse turns a script into commands, and a
 * ScriptRunner carries them out on a small scene with a backend that records instead of drawing.
 * Fixture::Run plays the frame loop's part, calling Step and ticking the scene by one fixed step
 * for as long as the answer is Running, so a count of frames measures script time. The scene and
 * the backend live as long as the fixture, so a later script in the same test meets the clicks,
 * window size and elapsed time the earlier ones left.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Backend.h"
#include "platform/CanvasGroup.h"
#include "platform/FrameLoop.h"
#include "platform/Graphic.h"
#include "platform/Scene.h"
#include "platform/Text.h"

using namespace ww;

namespace {
// Records screenshots instead of drawing.
class RecordingBackend : public Backend {
public:
    const char* Name() const override { return "recording"; }
    bool IsHeadless() const override { return true; }
    // Does nothing, so the input a test sees comes from its script alone.
    void PollEvents(Scene&) override {}
    float NextFrameTime() override { return FIXED_STEP; }
    void Render(const Scene&) override {}
    void Present() override {}
    // Notes the path with the scene's frame count, which tells at what moment the shot was asked
    // for. A shot that is set to fail is noted too, and the error text is written only when the
    // caller gave a place for it.
    bool Screenshot(const Scene& scene, const std::string& path, std::string* error) override {
        shots.push_back({path, scene.FrameCount()});
        if (failShots && error)
            *error = "disk full";
        return !failShots;
    }
    Viewport OutputViewport() const override { return size; }
    // Keeps the new size for OutputViewport; with fixedSize set it refuses and the old size stays.
    bool SetOutputSize(int w, int h) override {
        if (fixedSize)
            return false;
        size = {w, h};
        return true;
    }
    std::vector<std::pair<std::string, std::uint64_t>> shots;
    bool failShots = false;
    bool fixedSize = false;
    Viewport size{};
};

// Counts clicks and pointer events on its node.
class Probe : public Graphic, public PointerHandler {
public:
    // Totals over the whole fixture: a second script's counts include those of the first.
    int downs = 0, ups = 0, clicks = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

// The scene the scripts act on, with lists of the keys and text that came through its input. The
// subscriptions capture this, so a fixture must stay where it was built; k and t are declared last
// and so are destroyed before the lists their callbacks write to.
struct Fixture {
    Scene scene;
    RecordingBackend backend;
    Probe* probe;
    Text* label;
    std::vector<Key> keys;
    std::string typed;
    Connection k, t;
    Fixture() {
        Node& box = scene.Root().AddChild("box");
        box.Rect().SetCentered({200, 200}, {0, 0}); // reference point (540, 960) is its centre
        probe = &box.AddComponent<Probe>();
        Node& lbl = box.AddChild("label");
        label = &lbl.AddComponent<Text>();
        // The quotes inside the text put the escaping in expect and in its failure message to the
        // test.
        label->text = "Say \"hi\"";
        scene.Root().AddChild("hidden").SetActive(false);
        k = scene.GetInput().KeyDown.Subscribe([this](Key key) { keys.push_back(key); });
        t = scene.GetInput().Text.Subscribe([this](const std::string& s) { typed += s; });
    }
    // Runs a script to its end the way the frame loop does; returns the final status.
    ScriptRunner::Status Run(const std::string& source, std::string* message = nullptr,
                             int* frames = nullptr) {
        // A parse error marks the test as failed but does not stop it; the command list is then
        // empty and the run ends at once.
        auto parsed = ScriptRunner::Parse(source);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        ScriptRunner runner(parsed.commands, scene, backend);
        int n = 0;
        // Step comes before Tick, so a script that needs no frame ends with n at 0. The cap of
        // 100000 frames, about 28 minutes at 60 a second, stops a script that would not end, and
        // Run then returns Running.
        while (runner.Step() == ScriptRunner::Status::Running && n < 100000) {
            scene.Tick(Backend::FIXED_STEP);
            ++n;
        }
        if (message)
            *message = runner.Message();
        if (frames)
            *frames = n;
        return runner.GetStatus();
    }
};
} // namespace

TEST(ScriptRunnerTest, ParsesEveryCommandAndSkipsCommentsAndBlankLines) {
    auto r = ScriptRunner::Parse(
        "# a comment\n\n  wait 0.5\npress 10 20\ndrag 30.5 40\nrelease\ntap demo/play\n"
        "key back\ntype héllo wörld\ntype \"  spaced \\\"q\\\" \"\nscreenshot out dir/a.png\n"
        "dump d.json\nexpect a/b active\nexpect a/b inactive\nexpect a/b text \"Row 1\"\nquit\n");
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 14u);
    using K = ScriptCommand::Kind;
    EXPECT_EQ(r.commands[0].kind, K::Wait);
    EXPECT_FLOAT_EQ(r.commands[0].seconds, 0.5f);
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_EQ(r.commands[2].point, (Vec2{30.5f, 40}));
    EXPECT_EQ(r.commands[4].text, "demo/play");
    // The script said back, which is another name for this key.
    EXPECT_EQ(r.commands[5].key, Key::Escape);
    // Unquoted text runs to the end of the line with its inner space. The quoted form in the next
    // check keeps the spaces at both ends, and its escaped quotes become plain ones.
    EXPECT_EQ(r.commands[6].text, "héllo wörld");
    EXPECT_EQ(r.commands[7].text, "  spaced \"q\" ");
    EXPECT_EQ(r.commands[8].text, "out dir/a.png");
    EXPECT_EQ(r.commands[12].expectation, ScriptCommand::Expectation::Text);
    EXPECT_EQ(r.commands[12].expectedText, "Row 1");
    EXPECT_EQ(r.commands[13].kind, K::Quit);
}

TEST(ScriptRunnerTest, MalformedLinesAreReportedWithTheirLineNumber) {
    const std::pair<const char*, int> bad[] = {
        {"wait\n", 1},
        {"wait -1\n", 1},
        {"wait 1s\n", 1},
        {"wait 1\npress 10\n", 2},
        {"drag a b\n", 1},
        {"release now\n", 1},
        {"tap\n", 1},
        {"tap a b\n", 1},
        {"key f13\n", 1},
        {"type\n", 1},
        {"type \"open\n", 1},
        {"screenshot\n", 1},
        {"expect a/b\n", 1},
        {"expect a/b visible\n", 1},
        {"expect a text hi\n", 1},
        {"\n# ok\njump 1\n", 3},
        {"quit now\n", 1},
        {"spell wheel\n", 1},
        {"waitfor box active\n", 1},
        {"waitfor box shown 2\n", 1},
        {"spell wheel C A T\n", 1},
        {"window\n", 1},
        {"window 1080\n", 1},
        {"window 1080 x 2400\n", 1},
        {"window 1080x2400x3\n", 1},
        {"window 89x2400\n", 1},
        {"window 1080x8193\n", 1},
        {"window -1080x2400\n", 1},
        {"window 1080.5x2400\n", 1},
    };
    for (auto& [src, line] : bad) {
        auto r = ScriptRunner::Parse(src);
        EXPECT_FALSE(r.Ok()) << src;
        // Searching backwards from position 0 can match only at the front, so the message has to
        // begin with the line number.
        EXPECT_EQ(r.error.rfind("line " + std::to_string(line) + ":", 0), 0u) << r.error;
        // One bad line leaves no commands at all, even after a good one, as with wait 1 followed
        // by press 10.
        EXPECT_TRUE(r.commands.empty());
    }
}

// One second is 60 fixed steps. A wait of 0 still gives up one frame, while an empty script ends
// on its first Step.
TEST(ScriptRunnerTest, WaitsRunFramesForTheirTimeAndZeroLastsOneFrame) {
    Fixture f;
    int frames = 0;
    EXPECT_EQ(f.Run("wait 1\n", nullptr, &frames), ScriptRunner::Status::Finished);
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(f.Run("wait 0\n", nullptr, &frames), ScriptRunner::Status::Finished);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(f.Run("", nullptr, &frames), ScriptRunner::Status::Finished);
    EXPECT_EQ(frames, 0);
}

// Script points count from the top-left corner with y downwards, input positions from the middle
// with y upwards. The last drag to 540 400 thus becomes 540 - 540 = 0 and 960 - 400 = 560, the
// position checked at the end.
TEST(ScriptRunnerTest, PointerCommandsUseTopLeftReferencePixels) {
    Fixture f;
    EXPECT_EQ(f.Run("press 540 960\nrelease\n"), ScriptRunner::Status::Finished);
    EXPECT_EQ(f.probe->clicks, 1);
    // Outside the box (its top edge is at reference y 860): no press reaches it.
    f.Run("press 540 850\nrelease\n");
    // Still the one press of the first script, as the counts carry over.
    EXPECT_EQ(f.probe->downs, 1);
    // A press that drags off the box and is released there is not a click.
    f.Run("press 540 960\ndrag 540 400\nrelease\n");
    EXPECT_EQ(f.probe->downs, 2);
    EXPECT_EQ(f.probe->clicks, 1);
    EXPECT_EQ(f.scene.GetInput().Position(), (Vec2{0, 560}));
}

// The canvas grows along one side and keeps the other at its reference length; for the wide
// window, 1920 * 1280 / 720 gives the 3413. A click on the box after each resize proves that
// points are converted with the new size.
TEST(ScriptRunnerTest, WindowResizesTheOutputAndPointsFollowTheNewCanvas) {
    Fixture f;
    // 1080 x 2400: the canvas keeps the reference width and is 2400 high, so the box in the middle is
    // at (540, 1200) from the top-left corner.
    EXPECT_EQ(f.Run("window 1080x2400\npress 540 1200\nrelease\n"), ScriptRunner::Status::Finished);
    EXPECT_EQ(f.scene.GetViewport().windowWidth, 1080);
    EXPECT_EQ(f.scene.GetViewport().windowHeight, 2400);
    EXPECT_EQ(f.scene.Root().Rect().Size(), (Vec2{1080, 2400}));
    EXPECT_EQ(f.probe->clicks, 1);
    // 1280 x 720: 1920 high and 3413 wide; the middle is at (1706.7, 960).
    EXPECT_EQ(f.Run("window 1280x720\npress 1706 960\nrelease\n"), ScriptRunner::Status::Finished);
    EXPECT_EQ(f.probe->clicks, 2);

    // From here the backend turns a resize down, and the command has to fail instead of going on
    // at the old size.
    f.backend.fixedSize = true;
    std::string message;
    EXPECT_EQ(f.Run("window 540x960\n", &message), ScriptRunner::Status::Failed);
    EXPECT_NE(message.find("cannot change its size"), std::string::npos) << message;
}

// Parse is given no scene, so a wrong path parses well and fails only when its command runs.
TEST(ScriptRunnerTest, TapClicksANodeAndFailsOnMissingOrInactiveOnes) {
    Fixture f;
    EXPECT_EQ(f.Run("tap box\n"), ScriptRunner::Status::Finished);
    EXPECT_EQ(f.probe->clicks, 1);
    std::string msg;
    EXPECT_EQ(f.Run("tap nowhere\n", &msg), ScriptRunner::Status::Failed);
    EXPECT_NE(msg.find("line 1"), std::string::npos);
    EXPECT_NE(msg.find("no such node"), std::string::npos);
    EXPECT_EQ(f.Run("wait 0\ntap hidden\n", &msg), ScriptRunner::Status::Failed);
    EXPECT_NE(msg.find("line 2"), std::string::npos);
    EXPECT_NE(msg.find("inactive"), std::string::npos);
}

// Both escape and back arrive as Key::Escape, hence the two equal keys in front. The two type
// commands add to one string, the second without its quotes.
TEST(ScriptRunnerTest, KeysAndTextReachTheScene) {
    Fixture f;
    f.Run("key escape\nkey back\nkey enter\nkey backspace\ntype ñá\ntype \"b c\"\n");
    EXPECT_EQ(f.keys, (std::vector<Key>{Key::Escape, Key::Escape, Key::Enter, Key::Backspace}));
    EXPECT_EQ(f.typed, "ñáb c");
}

// A failed expectation ends its script, so every failing case is a script of its own. The text
// found is reported quoted and escaped as a script would write it. The box itself has no Text,
// only its child label does, hence "no text".
TEST(ScriptRunnerTest, ExpectationsPassOrReportWhatWasFound) {
    Fixture f;
    EXPECT_EQ(f.Run("expect box active\nexpect hidden inactive\nexpect box/label text \"Say \\\"hi\\\"\"\n"),
              ScriptRunner::Status::Finished);
    const std::pair<const char*, const char*> failing[] = {
        {"expect hidden active\n", "found inactive"},
        {"expect box inactive\n", "found active"},
        {"expect box/label text \"Bye\"\n", "found text \"Say \\\"hi\\\"\""},
        {"expect box text \"x\"\n", "no text"},
        {"expect gone active\n", "no node gone"},
    };
    for (auto& [src, found] : failing) {
        std::string msg;
        EXPECT_EQ(f.Run(src, &msg), ScriptRunner::Status::Failed) << src;
        EXPECT_NE(msg.find(found), std::string::npos) << msg;
    }
}

TEST(ScriptRunnerTest, QuitStopsBeforeTheRestAndScreenshotsUseTheBackend) {
    Fixture f;
    int frames = 0;
    // 0.05 s is 3 frames at 60 a second, and the shot is taken before another one runs. The second
    // shot stands after the quit and must not be noted.
    EXPECT_EQ(f.Run("wait 0.05\nscreenshot a.png\nquit\nscreenshot b.png\n", nullptr, &frames),
              ScriptRunner::Status::Quit);
    ASSERT_EQ(f.backend.shots.size(), 1u);
    EXPECT_EQ(f.backend.shots[0].first, "a.png");
    EXPECT_EQ(f.backend.shots[0].second, 3u); // after the frames of the wait
    f.backend.failShots = true;
    std::string msg;
    EXPECT_EQ(f.Run("screenshot c.png\n", &msg), ScriptRunner::Status::Failed);
    EXPECT_NE(msg.find("disk full"), std::string::npos);
}

TEST(ScriptRunnerTest, AQuitSignalStopsCommandsThatTakeNoFrame) {
    Fixture f;
    auto parsed = ScriptRunner::Parse("expect box active\nscreenshot a.png\nexpect hidden inactive\n");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    ScriptRunner runner(parsed.commands, f.scene, f.backend);
    // The signal belongs to FrameLoop and not to the fixture, so it must be cleared before the
    // test ends or later tests would meet it. Only EXPECT checks stand in between, as they carry
    // on after a failure.
    FrameLoop::RequestQuit();
    EXPECT_EQ(runner.Step(), ScriptRunner::Status::Running) << "the frame loop ends the run, not the script";
    EXPECT_EQ(runner.NextCommand(), 0u);
    EXPECT_TRUE(f.backend.shots.empty());
    FrameLoop::ClearQuitSignal();
    // None of the three commands needs a frame, so this single Step runs them all.
    EXPECT_EQ(runner.Step(), ScriptRunner::Status::Finished);
    EXPECT_EQ(f.backend.shots.size(), 1u);
}

TEST(ScriptRunnerTest, DumpWritesTheSceneTree) {
    Fixture f;
    // The process id keeps test processes running at the same time from sharing one file.
    auto path = std::filesystem::temp_directory_path() / ("ww-dump-" + std::to_string(::getpid()) + ".json");
    EXPECT_EQ(f.Run("dump " + path.string() + "\n"), ScriptRunner::Status::Finished);
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_NE(s.str().find("\"path\": \"box/label\""), std::string::npos) << s.str();
    std::filesystem::remove(path);
    std::string msg;
    EXPECT_EQ(f.Run("dump /nonexistent-dir/x/d.json\n", &msg), ScriptRunner::Status::Failed);
    EXPECT_NE(msg.find("cannot write"), std::string::npos);
}

TEST(ScriptRunnerTest, SpellDragsAcrossTheLabelledNodesInWordOrderUsingEachOnce) {
    Fixture f;
    // A row of tiles labelled T, A, A, C; a recorder of the pointer path on the container.
    struct Path : public Graphic, public PointerHandler {
        // The press, then one point for each drag; the release is not recorded, so four letters
        // give four points.
        std::vector<Vec2> points;
        bool WantsDrag() const override { return true; }
        void OnPointerDown(const PointerEventData& e) override { points.push_back(e.position); }
        void OnDrag(const PointerEventData& e) override { points.push_back(e.position); }
    };
    Node& wheel = f.scene.Root().AddChild("wheel");
    wheel.Rect().SetCentered({1000, 400}, {0, -600});
    auto& path = wheel.AddComponent<Path>();
    const char* labels[] = {"T", "a", "A", "C"};
    for (int i = 0; i < 4; ++i) {
        Node& tile = wheel.AddChild("tile" + std::to_string(i));
        // The tile centres lie at x = -300, -100, 100 and 300, so x alone tells which tile was
        // touched.
        tile.Rect().SetCentered({100, 100}, {-300.f + 200.f * i, 0});
        tile.AddComponent<Text>().text = labels[i];
    }
    std::string why;
    // Upper and lower case in the word and on the labels match each other.
    EXPECT_EQ(f.Run("spell wheel cAat\n", &why), ScriptRunner::Status::Finished) << why;
    std::vector<float> xs;
    for (auto p : path.points)
        xs.push_back(p.x);
    // C, then the first free A (tile 1), the next free A (tile 2), then T; each a frame of its own.
    EXPECT_EQ(xs, (std::vector<float>{300, -100, 100, -300}));
    std::string msg;
    // Only two tiles carry an A, so the third one in the word finds none left.
    EXPECT_EQ(f.Run("spell wheel CAAAT\n", &msg), ScriptRunner::Status::Failed);
    EXPECT_NE(msg.find("no free node labelled A"), std::string::npos) << msg;
}

TEST(ScriptRunnerTest, WaitforRunsFramesUntilTheNodeIsSoOrFailsWithWhatItFound) {
    Fixture f;
    // The hidden node turns active 0.25 s in; a button group behind it becomes pressable 0.5 s in.
    struct Later : public Component {
        Node* target = nullptr;
        CanvasGroup* group = nullptr;
        void Start() override {
            // Both delays run from Start. The lambdas read target and group when they fire, so it
            // is early enough to set these after AddComponent.
            Delay(0.25f, [this] { target->SetActive(true); });
            Delay(0.5f, [this] { group->interactable = true; });
        }
    };
    Node& hidden = *f.scene.Find("hidden");
    auto& group = hidden.AddComponent<CanvasGroup>();
    // Keeps the node from being ready as soon as it is active, which is the difference the second
    // waitfor measures.
    group.interactable = false;
    auto& later = f.scene.Root().AddChild("later").AddComponent<Later>();
    later.target = &hidden;
    later.group = &group;
    int frames = 0;
    EXPECT_EQ(f.Run("waitfor hidden active 2\n", nullptr, &frames), ScriptRunner::Status::Finished);
    EXPECT_NEAR(frames, 15, 2);
    // The scene's clock already stands near 0.25 s, so the change at 0.5 s is again about 0.25 *
    // 60 = 15 frames away.
    EXPECT_EQ(f.Run("waitfor hidden ready 2\n", nullptr, &frames), ScriptRunner::Status::Finished);
    EXPECT_NEAR(frames, 15, 2);
    std::string msg;
    // The box stays active, so the wait runs out after 0.2 * 60 = 12 frames.
    EXPECT_EQ(f.Run("waitfor box inactive 0.2\n", &msg, &frames), ScriptRunner::Status::Failed);
    EXPECT_NEAR(frames, 12, 2);
    EXPECT_NE(msg.find("waited 0.2 s for box, found active"), std::string::npos) << msg;
}
