// The assembled game's costs, headless and in release: start-up to the first drawn frame of the main
// menu, the set-up of a level and its wheel intro, a drawn frame while a seven-letter word flies onto
// the board, and the memory and pooled objects after a hundred classic levels played one after
// another, and two hundred levels played and drawn at 1080 x 1920 (frame times by sequence, memory).
// Prints numbers; it passes or fails nothing. bench/run-engine-bench.sh runs it after
// EngineBench.
//
// The levels are played as a player would: each target word is spelled by pressing on the wheel and
// dragging over its letters, the win popup's next button (and the chapter reward's claim button, and
// an interstitial's close button) are tapped when they can be. Every run starts from a fresh save, a
// fixed seed and a manual clock, so two runs play the same levels the same way.
#include <benchmark/benchmark.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "bench/BenchServices.h"
#include "bench/DrawFloor.h"
#include "core/DataManager.h"
#include "core/DataNameID.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "core/WordData.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/CurlHttpClient.h"
#include "platform/HeadlessBackend.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SceneDump.h"
#include "platform/ScreenNavigator.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/TweenEngine.h"
#include "play/LetterObj.h"
#include "play/LetterObjManager.h"
#include "play/NormalGameMode.h"
#include "services/LocalizationManager.h"
#include "support/GuardedSdlMemory.h"
#include "support/RecordingUrlOpener.h"
#include "ui/PoolsManager.h"
#include "ui/PopupManager.h"
#include "ui/RandomUtility.h"

using namespace ww;
namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;

constexpr float FRAME = Backend::FIXED_STEP;
constexpr float BOOT_LIMIT_SECONDS = 2.f;  // the managers load 0.02 - 0.04 s after the first frame
constexpr float INTRO_LIMIT_SECONDS = 5.f; // a wheel intro takes well under a second
constexpr float WIN_LIMIT_SECONDS = 60.f;  // win animations, chapter reward and popup together
constexpr int TAP_RETRY_FRAMES = 15;       // a button tapped during its popup's opening is tapped again
constexpr float WORD_PAUSE_SECONDS = 0.2f; // after a word has landed, before the next one
constexpr int LEVELS_TO_PLAY = 100;
constexpr int STARTUP_RUNS = 15;
constexpr int SEVEN = 7;

// Letter k of a found word leaves LETTER_STEP * (0 + 1 + ... + k-1) s after the first one, flies and
// lands: the seconds until the last of n letters is on the board.
float FlightSeconds(int n) {
    const float lastStart = NormalGameMode::LETTER_STEP * static_cast<float>((n - 1) * (n - 2) / 2);
    return lastStart + NormalGameMode::FLY_SECONDS + NormalGameMode::LAND_SECONDS;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The game as the app builds it, headless: the services, the simulated ad network, the whole scene.
class GameRig {
public:
    // saveDir empty: the save store is kept in memory.
    GameRig(int width, int height, const fs::path& saveDir)
        : services(saveDir), bind(services.random), backend(width, height, services.fonts, services.sprites) {
        servicesOpened = Clock::now();
        http.SetOffline(true); // a benchmark reaches no server
        Services table = services.Table();
        table.http = &http;
        table.urls = &urls;
        table.ads = &ads;
        table.offline = true;
        backend.renderEveryFrame = true;
        scene = std::make_unique<Scene>(table);
        scene->SetViewport(backend.OutputViewport());
        parts = GameScene::Build(*scene, scene->Root());
        ads.Attach(*scene);
        sceneBuilt = Clock::now();
    }
    ~GameRig() {
        scene.reset(); // components go before the services they reach
    }

    void Step() {
        const auto t0 = Clock::now();
        backend.PollEvents(*scene);
        scene->Tick(FRAME);
        services.clock.Advance(FRAME);
        if (onFrame) {
            Draw();
            onFrame(Ms(Clock::now() - t0));
        }
    }
    void Draw() { backend.Render(*scene); }

    // Steps until the play controller and the level content have started and the menu shows.
    bool Boot(std::string* error) {
        for (float t = 0; t < BOOT_LIMIT_SECONDS; t += FRAME) {
            Step();
            auto* levels = LevelDataManager::TryInstance();
            if (parts.game->IsStarted() && levels && levels->IsStarted() &&
                parts.navigator->CurrentScreenId() == "menu") {
                // A player who rated already: the rate-us offer every tenth level stays away, so every
                // level's words are spelled on an open board.
                parts.data->SetBool(std::string(DataNameID::rateUs), true);
                return true;
            }
        }
        *error = "the game did not start within " + std::to_string(BOOT_LIMIT_SECONDS) + " s";
        return false;
    }

    LevelsModeData* Classic() {
        auto* levels = LevelDataManager::TryInstance();
        return levels ? levels->GetLevelsNormal() : nullptr;
    }

    // Steps until the wheel intro has ended (the controller takes touches again); the frames run.
    int WaitIntro(std::string* error, double* wallMs = nullptr, double* maxFrameMs = nullptr) {
        int frames = 0;
        double total = 0, worst = 0;
        while (parts.game->IsAnimationPlaying()) {
            if (frames * FRAME > INTRO_LIMIT_SECONDS) {
                *error = "the wheel intro did not end within " + std::to_string(INTRO_LIMIT_SECONDS) + " s";
                return -1;
            }
            auto t0 = Clock::now();
            Step();
            double ms = Ms(Clock::now() - t0);
            total += ms;
            worst = std::max(worst, ms);
            ++frames;
        }
        if (wallMs)
            *wallMs = total;
        if (maxFrameMs)
            *maxFrameMs = worst;
        return frames;
    }

    // Presses on the word's first wheel letter and drags over the others, one frame each, then queues
    // the release: the next Step() judges the word (and starts its flight onto the board).
    bool SpellWord(const std::string& word, std::string* error) {
        const auto& letters = parts.wheel->GetLetterObjs();
        std::vector<bool> used(letters.size(), false);
        std::vector<Vec2> points;
        for (const std::string& ch : Characters(word)) {
            std::size_t i = 0;
            while (i < letters.size() && (used[i] || letters[i]->GetLetter() != ch))
                ++i;
            if (i == letters.size()) {
                *error = "the wheel \"" + parts.wheel->lettersOnLevel + "\" cannot spell \"" + word + "\"";
                return false;
            }
            used[i] = true;
            points.push_back(letters[i]->GetNode().Rect().CanvasPosition());
        }
        scene->PointerDown(points.front());
        Step();
        scene->PointerMove(points.front() + Vec2{20.f, 0.f}); // past the drag threshold, still on the letter
        Step();
        for (std::size_t k = 1; k < points.size(); ++k) {
            scene->PointerMove(points[k]);
            Step();
        }
        scene->PointerUp(points.back());
        return true;
    }

    // Taps the node's centre (press and release, one frame each) when it shows and its button takes
    // presses.
    bool TapIfPressable(const std::string& path) {
        Node* n = scene->Find(path);
        if (!n || !n->ActiveInHierarchy())
            return false;
        if (auto* button = n->GetComponent<Button>(); button && !button->interactable)
            return false;
        for (Node* p = n; p; p = p->Parent())
            if (auto* group = p->GetComponent<CanvasGroup>(); group && !group->interactable)
                return false;
        auto point = SceneDump::TapPoint(*scene, path);
        if (!point)
            return false;
        scene->PointerDown(*point);
        Step();
        scene->PointerUp(*point);
        Step();
        return true;
    }

    // Every target word of the level on the board, then the win flow up to the next level's start.
    bool PlayLevel(std::string* error) {
        LevelData* level = parts.game->GetCurrentLevelData();
        if (!level) {
            *error = "no level on the board";
            return false;
        }
        const int id = level->ID;
        std::vector<std::string> words;
        for (auto& w : level->wordsOnLevel)
            words.push_back(w->word);
        for (const std::string& word : words) {
            if (parts.game->IsWin())
                break;
            if (!SpellWord(word, error))
                return false;
            wordFlying = true; // this step judges the word and starts its flight
            Step();
            ++wordsSpelled;
            WordData* data = level->SearchWordData(word);
            if (!data || !data->IsCompleted()) {
                *error = "level " + std::to_string(id + 1) + ": \"" + word + "\" was not taken";
                return false;
            }
            // The player looks for the next word while this one lands.
            const float flight = FlightSeconds(static_cast<int>(Characters(word).size()));
            for (float t = 0; t < flight; t += FRAME)
                Step();
            wordFlying = false;
            for (float t = 0; t < WORD_PAUSE_SECONDS; t += FRAME)
                Step();
        }
        int frames = 0;
        while (parts.game->GetCurrentLevelData() == level || parts.game->IsAnimationPlaying()) {
            if (frames * FRAME > WIN_LIMIT_SECONDS) {
                *error = "level " + std::to_string(id + 1) + ": the next level did not start within " +
                         std::to_string(WIN_LIMIT_SECONDS) + " s of the win";
                return false;
            }
            if (frames % TAP_RETRY_FRAMES == TAP_RETRY_FRAMES - 1 &&
                parts.game->GetCurrentLevelData() == level) {
                if (TapIfPressable("ads/card/close"))
                    ++adsClosed;
                else if (TapIfPressable("popups/reward/buttonBottom"))
                    ++rewardsClaimed;
                else if (TapIfPressable("popups/win/buttonArea/next"))
                    ++nextTaps;
            }
            Step();
            ++frames;
        }
        return true;
    }

    // Pooled instances made so far, by kind: wheel letters, flying tiles and every effect container's
    // children.
    std::vector<std::pair<std::string, std::size_t>> PooledInstances() const {
        std::vector<std::pair<std::string, std::size_t>> out;
        auto* pools = PoolsManager::TryInstance();
        if (!pools)
            return out;
        out.emplace_back("wheel_letters", pools->LetterObjs().size());
        out.emplace_back("flying_tiles", pools->LetterShowCount());
        if (Node* effects = scene->Find("effects"))
            for (const auto& child : effects->Children())
                if (child->Name().find("_container") != std::string::npos)
                    out.emplace_back(child->Name(), child->ChildCount());
        return out;
    }

    static std::vector<std::string> Characters(const std::string& text) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            std::size_t len = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 1;
            len = std::min(len, text.size() - i);
            out.push_back(text.substr(i, len));
            i += len;
        }
        return out;
    }

    // Set: every Step also draws, and this gets the step and draw's milliseconds.
    std::function<void(double)> onFrame;
    bool wordFlying = false; // PlayLevel: between a word's release and its landing
    int wordsSpelled = 0, adsClosed = 0, rewardsClaimed = 0, nextTaps = 0; // what PlayLevel did
    Clock::time_point servicesOpened, sceneBuilt;                          // for the start-up's parts

    BenchServices services;
    RandomUtility::ScopedBind bind;
    CurlHttpClient http;
    RecordingUrlOpener urls;
    SimulatedAdMediation ads;
    HeadlessBackend backend;
    std::unique_ptr<Scene> scene;
    GameSceneParts parts;
};

// ---- 1. start-up ----

// From nothing to the main menu's first drawn frame: services, the scene, one step and one draw at
// 540 x 960, on a first launch (an empty save folder). The parts: services opened, scene built, first
// step, first draw (milliseconds each).
struct Startup {
    double total = 0, services = 0, build = 0, step = 0, draw = 0;
    double secondFrame = 0; // the next step and draw, for what the first one paid once
};

// What the renderer did in a frame, and its costliest commands (WW_STARTUP_STATS, WW_SLOW_FRAME_MS).
void PrintFrameStats(const std::string& what, const RenderStats& st) {
    std::printf("%s draw_calls %d triangles %d fills %d copies %d geometries %d shape_renders %d "
                "shapes_prepared %d sprite_renders %d text_renders %d reused %d kept %d patched_px %d rects %d "
                "(ms in fills %.2f copies %.2f geometry %.2f kept copy %.2f)\n",
                what.c_str(), st.drawCalls, st.triangles, st.fills, st.copies, st.geometries, st.shapeRenders,
                st.shapesPrepared, st.spriteRenders, st.textRenders, st.reused, st.kept ? 1 : 0, st.patchedPixels, st.patchedRects,
                st.fillMs, st.copyMs, st.geometryMs, st.keptMs);
    std::vector<CommandCost> top(std::begin(st.costliest), std::end(st.costliest));
    std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.ms > b.ms; });
    for (const CommandCost& c : top)
        if (c.ms > 0)
            std::printf("  costly %c %.2f ms %dx%d texture %dx%d alpha %d triangles %d\n", c.kind, c.ms, c.w, c.h,
                        c.textureW, c.textureH, c.alpha, c.triangles);
}

// With WW_SLOW_FRAME_MS set: a frame slower than that printed with what the renderer did and its
// costliest commands (the renderer times its commands from the frame after the first call).
void ReportSlowFrame(Renderer* r, const std::string& phase, double ms) {
    static const double slow = std::getenv("WW_SLOW_FRAME_MS") ? std::atof(std::getenv("WW_SLOW_FRAME_MS")) : 0;
    if (!r || slow <= 0)
        return;
    r->SetTimeCommands(true);
    if (ms > slow) {
        char what[160];
        std::snprintf(what, sizeof what, "slow_frame %s %.2f ms", phase.c_str(), ms);
        PrintFrameStats(what, r->Stats());
    }
}

// stats: print what the first two frames drew (the renderer is made before the clock's end, so the
// figures of such a run are not the start-up's).
std::optional<Startup> StartupOnce(const fs::path& saveDir, std::string* error, bool stats = false) {
    fs::remove_all(saveDir);
    Startup out;
    auto t0 = Clock::now();
    {
        GameRig rig(540, 960, saveDir);
        auto t1 = Clock::now();
        rig.Step();
        auto t2 = Clock::now();
        if (stats && rig.backend.Target())
            rig.backend.GetRenderer()->SetTimeCommands(true);
        rig.Draw();
        auto t3 = Clock::now();
        if (stats && rig.backend.GetRenderer())
            PrintFrameStats("startup_first_frame", rig.backend.GetRenderer()->Stats());
        out.total = Ms(t3 - t0);
        out.services = Ms(rig.servicesOpened - t0);
        out.build = Ms(t1 - rig.servicesOpened);
        out.step = Ms(t2 - t1);
        out.draw = Ms(t3 - t2);
        Node* menu = rig.scene->Find("menu");
        if (!menu || !menu->ActiveInHierarchy()) {
            *error = "the menu does not show on the first frame";
            return std::nullopt;
        }
        auto t4 = Clock::now();
        rig.Step();
        rig.Draw();
        out.secondFrame = Ms(Clock::now() - t4);
        if (stats && rig.backend.GetRenderer())
            PrintFrameStats("startup_second_frame", rig.backend.GetRenderer()->Stats());
    }
    return out;
}

// ---- levels ----

// The level's wheel letters and target words as its grid file gives them (the board reads the same
// file when it is set up); empty when the file cannot be read.
struct GridWords {
    std::string letters;
    std::vector<std::string> words;
    int cells = 0; // board cells that hold a letter
};
GridWords ReadGrid(const LevelData& level) {
    GridWords out;
    if (auto grid = level.GetLevelDataJson()) {
        out.letters = grid->lettersInLevel;
        for (const auto& p : grid->GetWordPositions())
            out.words.push_back(p.word);
        for (const auto& line : grid->GetGridCharacters())
            for (const auto& cell : line)
                out.cells += cell.empty() ? 0 : 1;
    }
    return out;
}

// The first classic level with seven letters on its wheel and a word that takes all of them.
std::optional<int> SevenLetterLevel(LevelsModeData& classic) {
    for (int id = 0; id < classic.GetTotalLevels(); ++id) {
        LevelData* level = classic.GetLevelData(id);
        if (!level)
            continue;
        GridWords grid = ReadGrid(*level);
        if (GameRig::Characters(grid.letters).size() != SEVEN)
            continue;
        for (const auto& w : grid.words)
            if (GameRig::Characters(w).size() == SEVEN)
                return id;
    }
    return std::nullopt;
}

std::string LongestWord(const LevelData& level) {
    std::string best;
    for (const auto& w : ReadGrid(level).words)
        if (GameRig::Characters(w).size() > GameRig::Characters(best).size())
            best = w;
    return best;
}

std::string Describe(const LevelData& level) {
    GridWords grid = ReadGrid(level);
    return "level " + std::to_string(level.ID + 1) + ", " +
           std::to_string(GameRig::Characters(grid.letters).size()) + " letters, " +
           std::to_string(grid.words.size()) + " words";
}

// Which level a benchmark plays: 0 the first, 1 the first seven-letter one, 2 the last classic one.
std::optional<int> LevelOfKind(GameRig& rig, int kind, std::string* error) {
    LevelsModeData* classic = rig.Classic();
    if (!classic) {
        *error = "no classic level set";
        return std::nullopt;
    }
    if (kind == 0)
        return 0;
    if (kind == 2)
        return std::min(classic->GetTotalLevels(), rig.parts.game->GetTotalLevels()) - 1;
    auto id = SevenLetterLevel(*classic);
    if (!id)
        *error = "no classic level has seven letters and a seven-letter word";
    return id;
}

// ---- 2. level set-up ----

void BM_LevelSetUp(benchmark::State& state) {
    std::string error;
    GameRig rig(540, 960, {});
    if (!rig.Boot(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto id = LevelOfKind(rig, static_cast<int>(state.range(0)), &error);
    LevelData* level = id ? rig.Classic()->GetLevelData(*id) : nullptr;
    if (!level) {
        state.SkipWithError(error.empty() ? "the level cannot be read" : error.c_str());
        return;
    }
    state.SetLabel(Describe(*level));
    double setUpMs = 0, introMs = 0, worstFrame = 0, coldCallMs = -1;
    int introFrames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        rig.parts.game->PlayGameSelectedLevel(level);
        double callMs = Ms(Clock::now() - t0);
        if (coldCallMs < 0)
            coldCallMs = callMs; // the scene's first set-up: the pools make their instances
        double framesMs = 0, maxFrame = 0;
        int frames = rig.WaitIntro(&error, &framesMs, &maxFrame);
        if (frames < 0 || !rig.parts.board || rig.parts.wheel->GetLetterObjs().empty()) {
            state.SkipWithError(error.empty() ? "no board or no wheel after the set-up" : error.c_str());
            return;
        }
        state.SetIterationTime((callMs + framesMs) / 1000.0);
        setUpMs += callMs;
        introMs += framesMs;
        introFrames = frames;
        worstFrame = std::max(worstFrame, maxFrame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["setup_call_ms"] = setUpMs / n;
    state.counters["first_setup_call_ms"] = coldCallMs;
    state.counters["intro_frames_ms"] = introMs / n;
    state.counters["intro_frames"] = introFrames;
    state.counters["intro_game_s"] = introFrames * FRAME;
    state.counters["intro_worst_frame_ms"] = worstFrame;
}
BENCHMARK(BM_LevelSetUp)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- 3. a frame while a found word flies ----

// Boots the game at 1080 x 1920 and reads the seven-letter level the frame benchmarks play; nullptr
// (and the benchmark marked skipped) when either fails.
LevelData* BootWithSevenLetterLevel(GameRig& rig, benchmark::State& state) {
    std::string error;
    if (!rig.Boot(&error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    auto id = LevelOfKind(rig, 1, &error);
    LevelData* level = id ? rig.Classic()->GetLevelData(*id) : nullptr;
    if (!level)
        state.SkipWithError(error.empty() ? "the level cannot be read" : error.c_str());
    return level;
}

// One step and one software-rendered draw at 1080 x 1920 while the seven-letter level's longest word
// flies from the strip onto the board. The flight's frames run from the release (the frame that
// judges the word) until the last tile has landed; the level is set up again (untimed) for each
// flight.
void BM_FrameDuringFoundWordAnimation(benchmark::State& state) {
    GameRig rig(1080, 1920, {});
    LevelData* level = BootWithSevenLetterLevel(rig, state);
    if (!level)
        return;
    std::string error;
    const std::string word = LongestWord(*level);
    const int n = static_cast<int>(GameRig::Characters(word).size());
    // A few frames past the last landing show its particles.
    const int flightFrames = static_cast<int>(std::ceil(FlightSeconds(n) / FRAME)) + 6;
    state.SetLabel(Describe(*level) + ", \"" + word + "\"");
    auto startFlight = [&]() -> bool {
        rig.parts.game->PlayGameSelectedLevel(level);
        if (rig.WaitIntro(&error) < 0)
            return false;
        return rig.SpellWord(word, &error);
    };
    if (!startFlight()) {
        state.SkipWithError(error.c_str());
        return;
    }
    int frame = 0;
    int worstTweens = 0;
    double stepMs = 0, drawMs = 0;
    for (auto _ : state) {
        if (frame == flightFrames) {
            state.PauseTiming();
            WordData* data = level->SearchWordData(word);
            if (!data || !data->IsCompleted()) {
                state.SkipWithError(("\"" + word + "\" was not taken").c_str());
                return;
            }
            if (!startFlight()) {
                state.SkipWithError(error.c_str());
                return;
            }
            frame = 0;
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        rig.Step();
        auto t1 = Clock::now();
        rig.Draw();
        stepMs += Ms(t1 - t0);
        drawMs += Ms(Clock::now() - t1);
        worstTweens = std::max(worstTweens, rig.scene->Tweens().ActiveCount());
        ++frame;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["step_ms"] = stepMs / frames;
    state.counters["draw_ms"] = drawMs / frames;
    state.counters["flight_frames"] = flightFrames;
    state.counters["letters"] = n;
    state.counters["peak_tweens"] = static_cast<double>(worstTweens);
    state.counters["nodes"] = static_cast<double>(rig.scene->NodeCount());
}
BENCHMARK(BM_FrameDuringFoundWordAnimation)->Unit(benchmark::kMillisecond);

// The same board at rest (after its intro, nothing moving but the scene's idle effects), for
// comparison: what one drawn frame of that screen costs without the flight.
void BM_FrameOnBoardAtRest(benchmark::State& state) {
    GameRig rig(1080, 1920, {});
    LevelData* level = BootWithSevenLetterLevel(rig, state);
    if (!level)
        return;
    std::string error;
    rig.parts.game->PlayGameSelectedLevel(level);
    if (rig.WaitIntro(&error) < 0) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.SetLabel(Describe(*level));
    for (auto _ : state) {
        rig.Step();
        rig.Draw();
    }
    state.counters["tweens"] = rig.scene->Tweens().ActiveCount();
    state.counters["nodes"] = static_cast<double>(rig.scene->NodeCount());
}
BENCHMARK(BM_FrameOnBoardAtRest)->Unit(benchmark::kMillisecond);

// ---- 4. a hundred levels ----

long StatusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

// Plays the classic levels from the first one; prints the memory and the pooled instances along the
// way. False (with the reason) when the game stops short.
bool HundredLevels(std::string* error) {
    GameRig rig(540, 960, {});
    if (!rig.Boot(error))
        return false;
    rig.parts.game->PlayGameLastLevel();
    if (rig.WaitIntro(error) < 0)
        return false;
    std::printf("game_rss_after_first_level_setup_kb %ld\n", StatusKb("VmRSS"));
    const std::vector<int> checkpoints = {1, 10, 25, 50, 75, 100};
    auto t0 = Clock::now();
    int frames0 = static_cast<int>(rig.scene->FrameCount());
    int maxCells = 0, maxLetters = 0, maxWordLetters = 0;
    for (int played = 1; played <= LEVELS_TO_PLAY; ++played) {
        GridWords grid = ReadGrid(*rig.parts.game->GetCurrentLevelData());
        maxCells = std::max(maxCells, grid.cells);
        maxLetters = std::max(maxLetters, static_cast<int>(GameRig::Characters(grid.letters).size()));
        int wordLetters = 0;
        for (const auto& w : grid.words)
            wordLetters += static_cast<int>(GameRig::Characters(w).size());
        maxWordLetters = std::max(maxWordLetters, wordLetters);
        if (!rig.PlayLevel(error))
            return false;
        if (std::find(checkpoints.begin(), checkpoints.end(), played) == checkpoints.end())
            continue;
        std::size_t pooled = 0;
        std::string kinds;
        for (const auto& [name, count] : rig.PooledInstances()) {
            pooled += count;
            kinds += " " + name + "=" + std::to_string(count);
        }
        std::printf(
            "game_after_%d_levels pooled_instances %zu nodes %zu rss_kb %ld (%s; largest board so far "
            "%d cells, %d letters in its words, %d wheel letters)\n",
            played, pooled, rig.scene->NodeCount(), StatusKb("VmRSS"), kinds.c_str() + 1, maxCells,
            maxWordLetters, maxLetters);
    }
    const double wall = Ms(Clock::now() - t0);
    const auto frames = static_cast<double>(rig.scene->FrameCount()) - frames0;
    std::printf("game_100_levels_frames %.0f game_s %.1f wall_ms %.0f mean_step_us %.1f\n", frames,
                frames * FRAME, wall, wall * 1000.0 / frames);
    std::printf("game_100_levels_words %d next_taps %d chapter_rewards_claimed %d interstitials_closed %d "
                "now_on_level %d\n",
                rig.wordsSpelled, rig.nextTaps, rig.rewardsClaimed, rig.adsClosed,
                rig.parts.game->GetCurrentLevelData()->ID + 1);
    std::printf("game_rss_after_100_levels_kb %ld\n", StatusKb("VmHWM"));
    return true;
}

// ---- 5. two hundred levels, drawn ----

// Plays the classic levels from the first one at 1080 x 1920 and draws every frame with the software
// renderer, as a phone would. Prints the median, 99th percentile and largest frame (step and draw),
// the frames over a 60 Hz budget, memory at levels 50 and 200, and for each drawn sequence (a word's
// flight, the win result, the win popup, the chapter reward popup) the median and largest of its
// busiest frame. WW_DRAWN_LEVELS sets how many levels (default 200).
bool DrawnLevels(std::string* error) {
    int levels = 200;
    if (const char* env = std::getenv("WW_DRAWN_LEVELS"))
        levels = std::max(1, std::atoi(env));
    GameRig rig(1080, 1920, {});
    if (!rig.Boot(error))
        return false;
    std::vector<double> frames;
    // Per sequence kind, one entry per sequence: its busiest frame and the pieces that frame drew.
    struct Busiest {
        double ms = 0;
        DrawPieces pieces;
    };
    std::map<std::string, std::vector<Busiest>> busiest;
    std::string current;
    Busiest worstOfCurrent;
    auto phase = [&]() -> std::string {
        auto shows = [&](const char* path) {
            Node* n = rig.scene->Find(path);
            return n && n->ActiveInHierarchy();
        };
        if (rig.wordFlying)
            return "word_flight";
        if (shows("popups/reward"))
            return "chapter_reward_popup";
        if (shows("popups/win"))
            return "win_popup";
        if (rig.parts.game->IsWin())
            return "win_result";
        return "other";
    };
    auto close = [&]() {
        if (!current.empty())
            busiest[current].push_back(worstOfCurrent);
        current.clear();
        worstOfCurrent = {};
    };
    // WW_MEM_TRACE=1: every frame that raises the peak resident memory by half a megabyte or more is
    // printed with what the renderer made in it and what the caches and the heap hold after it.
    const bool memTrace = std::getenv("WW_MEM_TRACE") && *std::getenv("WW_MEM_TRACE") != '0';
    long tracedPeakKb = 0;
    int level = 1;
    // Rasters made over the run: a cache too small for what a sequence draws shows as many.
    long shapeRasters = 0, spriteRasters = 0, textRasters = 0;
    const auto mb = [](std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
    rig.onFrame = [&](double ms) {
        frames.push_back(ms);
        std::string p = phase();
        ReportSlowFrame(rig.backend.GetRenderer(), p, ms); // WW_SLOW_FRAME_MS
        if (const Renderer* r = rig.backend.GetRenderer()) {
            shapeRasters += r->Stats().shapeRenders;
            spriteRasters += r->Stats().spriteRenders;
            textRasters += r->Stats().textRenders;
        }
        if (const Renderer* r = rig.backend.GetRenderer(); memTrace && r) {
            const long peak = StatusKb("VmHWM");
            if (peak >= tracedPeakKb + 512) {
                tracedPeakKb = peak;
                const RenderStats& st = r->Stats();
                std::printf("mem_peak level %d frame %zu %s peak_mb %.1f rss_mb %.1f shape_renders %d "
                            "sprite_renders %d text_renders %d kept %d caches_mb sprites %.1f prepared %.1f "
                            "shapes %.1f text %.1f kept %.1f",
                            level, frames.size(), p.c_str(), peak / 1024.0, StatusKb("VmRSS") / 1024.0,
                            st.shapeRenders, st.spriteRenders, st.textRenders, st.kept ? 1 : 0,
                            mb(rig.services.sprites.CacheBytes(r->Target())), mb(rig.services.sprites.PreparedBytes()),
                            mb(r->Context().ShapeCacheBytes()), mb(r->Context().TextCacheBytes()),
                            mb(r->Context().KeptBytes()));
                std::printf(" anon_mb %.1f file_mb %.1f", StatusKb("RssAnon") / 1024.0, StatusKb("RssFile") / 1024.0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
                const struct mallinfo2 mi = mallinfo2();
                std::printf(" heap_mb in_use %.1f free_kept %.1f mapped %.1f", mb(mi.uordblks), mb(mi.fordblks),
                            mb(mi.hblkhd));
#endif
                std::printf("\n");
                if (st.spriteRenders > 0)
                    std::printf("mem_sprites %s\n", rig.services.sprites.CacheReport(r->Target(), 10).c_str());
            }
        }
        if (p != current) {
            close();
            current = p;
        }
        if (ms > worstOfCurrent.ms) {
            worstOfCurrent.ms = ms;
            if (const Renderer* r = rig.backend.GetRenderer()) {
                const RenderStats& st = r->Stats();
                worstOfCurrent.pieces = {st.fills, st.copies, st.geometries, st.triangles};
            }
        }
    };
    rig.parts.game->PlayGameLastLevel();
    if (rig.WaitIntro(error) < 0)
        return false;
    auto t0 = Clock::now();
    for (int played = 1; played <= levels; ++played) {
        level = played;
        if (!rig.PlayLevel(error))
            return false;
        if (memTrace)
            if (const Renderer* r = rig.backend.GetRenderer())
                std::printf("mem_shapes level %d %s\n", played, r->Context().ShapeCacheReport(16).c_str());
        if (played == 50 || played == levels) {
            const Renderer* r = rig.backend.GetRenderer();
            std::printf("drawn_after_%d_levels rss_kb %ld peak_rss_kb %ld caches_mb sprites %.1f prepared %.1f "
                        "shapes %.1f text %.1f kept %.1f\n",
                        played, StatusKb("VmRSS"), StatusKb("VmHWM"),
                        r ? mb(rig.services.sprites.CacheBytes(r->Target())) : 0.0,
                        mb(rig.services.sprites.PreparedBytes()), r ? mb(r->Context().ShapeCacheBytes()) : 0.0,
                        r ? mb(r->Context().TextCacheBytes()) : 0.0, r ? mb(r->Context().KeptBytes()) : 0.0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
            // Where the heap's memory is: in use, free but kept by the allocator, and in mappings of
            // its own (large blocks).
            const struct mallinfo2 mi = mallinfo2();
            std::printf("drawn_after_%d_levels heap_mb in_use %.1f free_kept %.1f mapped %.1f\n", played,
                        mb(mi.uordblks), mb(mi.fordblks), mb(mi.hblkhd));
#endif
        }
        std::fflush(stdout);
    }
    close();
    rig.onFrame = nullptr;
    auto percentile = [](std::vector<double> v, double q) {
        if (v.empty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
    };
    const auto over = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 1000.0 / 60; });
    std::printf(
        "drawn_%d_levels frames %zu wall_s %.1f median_ms %.2f p99_ms %.2f max_ms %.2f over_16.7ms %ld\n",
        levels, frames.size(), Ms(Clock::now() - t0) / 1000.0, percentile(frames, 0.5),
        percentile(frames, 0.99), percentile(frames, 1.0), static_cast<long>(over));
    if (const Renderer* r = rig.backend.GetRenderer())
        std::printf("drawn_%d_levels rasters shapes %ld sprites %ld text %ld free_pages_handed_back %llu times "
                    "%.1f ms\n",
                    levels, shapeRasters, spriteRasters, textRasters,
                    static_cast<unsigned long long>(r->Context().Trims()), r->Context().TrimMs());
    // Each kind's median and largest busiest frame beside the floor of the same pieces, drawn now.
    DrawFloor floor;
    for (auto& [kind, worst] : busiest) {
        if (kind == "other" || worst.empty())
            continue;
        std::sort(worst.begin(), worst.end(), [](const Busiest& a, const Busiest& b) { return a.ms < b.ms; });
        const Busiest& median = worst[worst.size() / 2];
        const Busiest& largest = worst.back();
        const double medianFloor = floor.Measure(median.pieces), largestFloor = floor.Measure(largest.pieces);
        std::printf("drawn_busiest_frame %s sequences %zu median_ms %.2f floor_ms %.2f ratio %.1f max_ms %.2f "
                    "floor_ms %.2f ratio %.1f (pieces of the median: fills %d copies %d geometries %d "
                    "triangles %d)\n",
                    kind.c_str(), worst.size(), median.ms, medianFloor,
                    medianFloor > 0 ? median.ms / medianFloor : 0.0, largest.ms, largestFloor,
                    largestFloor > 0 ? largest.ms / largestFloor : 0.0, median.pieces.fills,
                    median.pieces.copies, median.pieces.geometries, median.pieces.triangles);
    }
    return true;
}

// ---- 6. screens and popups opening ----

// Opens every screen and popup the main menu leads to (and the play screen with its extra-words list)
// at 1080 x 1920, drawing every frame, and prints the busiest frame of each opening beside its floor:
// the first opening (nothing of it rasterised yet) and the median of ROUNDS - 1 later ones. Each
// opening is given OPEN_SECONDS, then the back key until the main menu shows again.
bool Openings(std::string* error) {
    constexpr int ROUNDS = 3;
    constexpr float OPEN_SECONDS = 1.5f, BACK_SECONDS = 1.f;
    struct Opening {
        const char* name;
        std::vector<std::string> taps; // one after another, each given OPEN_SECONDS
    };
    const Opening openings[] = {
        {"settings", {"header/settings"}},       {"piggy_bank", {"header/piggy"}},
        {"daily_calendar", {"menu/daily"}},      {"versus_search", {"menu/versus"}},
        {"gift_wheel", {"menu/gift"}},           {"themes", {"menu/themes"}},
        {"quests", {"menu/quests"}},             {"leaderboard", {"menu/leaderboard"}},
        {"play", {"menu/play"}},                 {"extra_words", {"menu/play", "game/extraWords"}},
    };
    GameRig rig(1080, 1920, {});
    if (!rig.Boot(error))
        return false;
    struct Worst {
        double ms = 0;
        DrawPieces pieces;
    };
    Worst worst;
    std::string current;
    rig.onFrame = [&](double ms) {
        ReportSlowFrame(rig.backend.GetRenderer(), current, ms);
        if (ms <= worst.ms)
            return;
        worst.ms = ms;
        if (const Renderer* r = rig.backend.GetRenderer()) {
            const RenderStats& st = r->Stats();
            worst.pieces = {st.fills, st.copies, st.geometries, st.triangles};
        }
    };
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += FRAME)
            rig.Step();
    };
    auto onMenu = [&] {
        if (rig.parts.navigator->CurrentScreenId() != "menu")
            return false;
        Node* popups = rig.scene->Find("popups");
        if (popups)
            for (const auto& child : popups->Children())
                if (child->ActiveInHierarchy())
                    return false;
        return true;
    };
    run(1.f); // the menu's own first frames are the start-up's
    std::map<std::string, std::vector<Worst>> seen;
    std::vector<std::string> skipped;
    for (int round = 0; round < ROUNDS; ++round)
        for (const Opening& o : openings) {
            worst = {};
            current = o.name;
            bool opened = true;
            for (const std::string& tap : o.taps) {
                opened = opened && rig.TapIfPressable(tap);
                run(OPEN_SECONDS);
            }
            const Worst measured = worst;
            current = std::string(o.name) + "_closing";
            auto popupOpen = [&] {
                auto* popups = PopUpFrameWork::PopupManager::TryInstance();
                return popups && popups->IsPopupOpen();
            };
            for (int tries = 0; tries < 6 && !onMenu(); ++tries) {
                // The play screen's back key opens its settings (with the way home); the way home is
                // taken directly.
                if (rig.parts.navigator->CurrentScreenId() == "game" && !popupOpen())
                    rig.parts.navigator->Show("menu", true);
                else
                    rig.scene->KeyPress(Key::Escape);
                run(BACK_SECONDS);
            }
            if (!onMenu()) {
                *error = std::string("the main menu did not come back after ") + o.name + " (on \"" +
                         rig.parts.navigator->CurrentScreenId() + "\"";
                if (Node* popups = rig.scene->Find("popups"))
                    for (const auto& child : popups->Children())
                        if (child->ActiveInHierarchy())
                            *error += ", popup " + child->Name();
                *error += ")";
                return false;
            }
            if (!opened) {
                if (round == 0)
                    skipped.push_back(o.name);
                continue;
            }
            seen[o.name].push_back(measured);
        }
    rig.onFrame = nullptr;
    DrawFloor floor;
    for (const Opening& o : openings) {
        auto it = seen.find(o.name);
        if (it == seen.end() || it->second.empty())
            continue;
        const Worst first = it->second.front();
        std::vector<Worst> later(it->second.begin() + 1, it->second.end());
        std::sort(later.begin(), later.end(), [](const Worst& a, const Worst& b) { return a.ms < b.ms; });
        const Worst warm = later.empty() ? first : later[later.size() / 2];
        const double firstFloor = floor.Measure(first.pieces), warmFloor = floor.Measure(warm.pieces);
        std::printf("opening_busiest_frame %s first_ms %.2f floor_ms %.2f ratio %.1f later_median_ms %.2f "
                    "floor_ms %.2f ratio %.1f (pieces later: fills %d copies %d geometries %d triangles %d)\n",
                    o.name, first.ms, firstFloor, firstFloor > 0 ? first.ms / firstFloor : 0.0, warm.ms, warmFloor,
                    warmFloor > 0 ? warm.ms / warmFloor : 0.0, warm.pieces.fills, warm.pieces.copies,
                    warm.pieces.geometries, warm.pieces.triangles);
    }
    for (const std::string& name : skipped)
        std::printf("opening_busiest_frame %s unavailable (its button did not take a press)\n", name.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (bench::GuardSdlMemoryIfAsked())
        std::printf("guard_pages on (every large SDL block against an unmapped page, %s it)\n",
                    bench::guarded::guardBefore ? "before" : "after");
    std::string error;
    fs::path dir = fs::temp_directory_path() / "wordwheel-game-bench";
    std::vector<double> total, services, build, step, draw, second;
    for (int i = 0; i < STARTUP_RUNS && error.empty(); ++i)
        if (auto run = StartupOnce(dir, &error)) {
            total.push_back(run->total);
            services.push_back(run->services);
            build.push_back(run->build);
            step.push_back(run->step);
            draw.push_back(run->draw);
            second.push_back(run->secondFrame);
        }
    // WW_STARTUP_STATS=1: one more start-up, untimed, printing what its first two frames drew.
    if (const char* stats = std::getenv("WW_STARTUP_STATS"); stats && *stats && *stats != '0' && error.empty())
        StartupOnce(dir, &error, true);
    fs::remove_all(dir);
    if (!error.empty()) {
        std::printf("game_startup_first_menu_frame_ms unavailable (%s)\n", error.c_str());
    } else {
        std::printf("game_startup_first_menu_frame_ms %.2f\n", BenchMedian(total));
        std::printf(
            "game_startup_parts_median_ms services %.2f scene_build %.2f first_step %.2f first_draw %.2f\n",
            BenchMedian(services), BenchMedian(build), BenchMedian(step), BenchMedian(draw));
        std::printf("game_menu_second_frame_ms %.2f\n", BenchMedian(second));
    }
    std::printf("game_peak_rss_before_levels_kb %ld\n", BenchPeakRssKb());
    std::fflush(stdout);
    if (const char* only = std::getenv("WW_STARTUP_ONLY"); only && *only && *only != '0')
        return 0; // the start-up figures alone (the drawn levels take many minutes)
    // WW_OPENINGS_ONLY=1: the start-up figures and the screens' and popups' openings alone.
    if (const char* only = std::getenv("WW_OPENINGS_ONLY"); only && *only && *only != '0') {
        if (!Openings(&error))
            std::printf("openings unavailable (%s)\n", error.c_str());
        return 0;
    }

    error.clear();
    if (!DrawnLevels(&error))
        std::printf("drawn_levels unavailable (%s)\n", error.c_str());
    std::fflush(stdout);

    // WW_DRAWN_ONLY=1 stops after the drawn levels.
    if (const char* only = std::getenv("WW_DRAWN_ONLY"); only && *only && *only != '0')
        return 0;
    error.clear();
    if (!Openings(&error))
        std::printf("openings unavailable (%s)\n", error.c_str());
    std::fflush(stdout);
    error.clear();
    if (!HundredLevels(&error))
        std::printf("game_rss_after_100_levels_kb unavailable (%s)\n", error.c_str());
    std::fflush(stdout);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("game_bench_peak_rss_kb %ld\n", BenchPeakRssKb());
    return 0;
}
