// Runs the built `wordwheel` program as a player or CI would, headless and in a window under Xvfb.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include <csignal>

#include <nlohmann/json.hpp>

#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {
struct Outcome {
    int status = -1;
    std::string output; // stdout and stderr
};

// fork + execvp with an argument vector, stdout and stderr to the log file; env entries with an empty
// value are removed. Returns the child's pid.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& log,
            const std::map<std::string, std::string>& env = {}) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        for (auto& [k, v] : env) {
            if (v.empty())
                ::unsetenv(k.c_str());
            else
                ::setenv(k.c_str(), v.c_str(), 1);
        }
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Waits for the child; its exit status (128 + signal when a signal ended it) and its log.
Outcome Wait(pid_t pid, const fs::path& log) {
    Outcome o;
    int st = 0;
    ::waitpid(pid, &st, 0);
    o.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    o.output = s.str();
    fs::remove(log);
    return o;
}

Outcome RunProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    fs::path log = fs::temp_directory_path() / ("ww-apptest-" + std::to_string(::getpid()) + ".log");
    return Wait(Spawn(args, log, env), log);
}

std::string Game() {
    return (ww::ExecutableDirectory() / "wordwheel").string();
}

struct AppTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ww-app-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(fs::exists(Game())) << "build the wordwheel target first: " << Game();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // The engine's demo screen unless game is set.
    std::vector<std::string> Headless(std::vector<std::string> extra, bool game = false) {
        std::vector<std::string> a{Game(),     "--headless", "--save-dir", (dir / "save").string(),
                                   "--seed",   "7",          "--now",      "2026-03-15T10:00:00",
                                   "--window", "270x480"};
        if (!game)
            a.push_back("--demo");
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
};

// True when the PNG exists and is not one flat colour.
bool PngHasContent(const fs::path& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s)
        return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(s);
    if (!rgb)
        return false;
    auto* px = static_cast<const Uint32*>(rgb->pixels);
    Uint32 first = px[0] & 0xFFFFFF;
    bool varied = false;
    for (int y = 0; y < rgb->h && !varied; ++y)
        for (int x = 0; x < rgb->w && !varied; ++x)
            varied = (px[y * (rgb->pitch / 4) + x] & 0xFFFFFF) != first;
    SDL_FreeSurface(rgb);
    return varied;
}
} // namespace

TEST_F(AppTest, HeadlessScriptDrivesTheDemoAndSaves) {
    std::string script = Write("s.txt", "# open and close the panel\n"
                                        "expect demo/popup inactive\n"
                                        "tap demo/open\nwait 0.5\n"
                                        "expect demo/popup active\n"
                                        "screenshot " +
                                            (dir / "open.png").string() +
                                            "\n"
                                            "key back\nwait 0.5\n"
                                            "expect demo/popup inactive\n"
                                            "expect demo/list/viewport/content/row_12/label text \"Row 12\"\n"
                                            "dump " +
                                            (dir / "tree.json").string() +
                                            "\n"
                                            "quit\n");
    auto r = RunProgram(Headless({"--script", script, "--screenshot", (dir / "end.png").string()}));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(PngHasContent(dir / "open.png"));
    EXPECT_TRUE(PngHasContent(dir / "end.png"));
    EXPECT_TRUE(fs::exists(dir / "save" / "prefs.json"));
    std::ifstream dump(dir / "tree.json");
    std::stringstream s;
    s << dump.rdbuf();
    EXPECT_NE(s.str().find("\"path\": \"demo/popup/close\""), std::string::npos);
}

TEST_F(AppTest, AFailedExpectationEndsTheRunWithWhatWasFound) {
    std::string script = Write("s.txt", "wait 0.1\nexpect demo/popup active\nscreenshot never.png\n");
    auto r = RunProgram(Headless({"--script", script}));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("found inactive"), std::string::npos) << r.output;
}

TEST_F(AppTest, BadInputGivesStatusTwoAndAClearMessage) {
    auto malformed = RunProgram(Headless({"--script", Write("s.txt", "wait 1\n\nfly 3 4\n")}));
    EXPECT_EQ(malformed.status, 2);
    EXPECT_NE(malformed.output.find("line 3"), std::string::npos) << malformed.output;

    auto missing = RunProgram(Headless({"--script", (dir / "none.txt").string()}));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("cannot read the script"), std::string::npos) << missing.output;

    auto option = RunProgram({Game(), "--window", "big"});
    EXPECT_EQ(option.status, 2);
    EXPECT_NE(option.output.find("--window"), std::string::npos) << option.output;

    auto data = RunProgram(Headless({"--data-dir", (dir / "nowhere").string(), "--frames", "1"}));
    EXPECT_EQ(data.status, 2);
    EXPECT_NE(data.output.find("data folder"), std::string::npos) << data.output;

    auto help = RunProgram({Game(), "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
}

TEST_F(AppTest, ABrokenPreferenceFileIsKeptAsideAndTheGameStarts) {
    fs::create_directories(dir / "save");
    Write("save/prefs.json", "{\"strings\": {\"a\": ");
    auto r = RunProgram(Headless({"--frames", "2"}));
    EXPECT_EQ(r.status, 0) << r.output;
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir / "save"))
        aside += e.path().filename().string().rfind("prefs.json.broken", 0) == 0;
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(fs::exists(dir / "save" / "prefs.json"));
}

TEST_F(AppTest, WithoutADisplayTheWindowRefusesWithAHint) {
    auto r = RunProgram({Game(), "--save-dir", (dir / "save").string(), "--frames", "1"},
                        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
}

TEST_F(AppTest, WindowUnderXvfbRunsAScriptAndTakesAScreenshot) {
    if (RunProgram({"sh", "-c", "command -v xvfb-run"}).status != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    std::string shot = (dir / "window.png").string();
    std::string script = Write("s.txt", "wait 0.3\ntap menu/play\nwait 1.5\nexpect game active\n"
                                        "screenshot " +
                                            shot + "\nquit\n");
    // Software drawing keeps Mesa (and its leak reports) out; the X11 client libraries' own leaks are
    // not ours to check.
    // A display number of our own: parallel `xvfb-run -a` runs can pick the same one and mix their cookies.
    std::string server = std::to_string(200 + ::getpid() % 3000);
    auto r = RunProgram({"xvfb-run", "-a", "-n", server, "-s", "-screen 0 1080x1920x24", Game(), "--save-dir",
                         (dir / "save").string(), "--window", "270x480", "--script", script},
                        {{"SDL_VIDEODRIVER", "x11"},
                         {"SDL_RENDER_DRIVER", "software"},
                         {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
                         {"ASAN_OPTIONS", "detect_leaks=0"}});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(PngHasContent(shot));
}

namespace {
// The largest difference of a colour channel and the mean difference of two PNGs of the same size;
// nullopt when they cannot be read or differ in size.
std::optional<std::pair<int, double>> PngDifference(const fs::path& a, const fs::path& b) {
    SDL_Surface* a0 = IMG_Load(a.c_str());
    SDL_Surface* b0 = IMG_Load(b.c_str());
    SDL_Surface* ra = a0 ? SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    SDL_Surface* rb = b0 ? SDL_ConvertSurfaceFormat(b0, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    std::optional<std::pair<int, double>> out;
    if (ra && rb && ra->w == rb->w && ra->h == rb->h) {
        int most = 0;
        double sum = 0;
        for (int y = 0; y < ra->h; ++y)
            for (int x = 0; x < ra->w; ++x) {
                const Uint32 pa = static_cast<const Uint32*>(ra->pixels)[y * (ra->pitch / 4) + x];
                const Uint32 pb = static_cast<const Uint32*>(rb->pixels)[y * (rb->pitch / 4) + x];
                for (int shift : {0, 8, 16}) {
                    const int d = std::abs(int((pa >> shift) & 0xFF) - int((pb >> shift) & 0xFF));
                    most = std::max(most, d);
                    sum += d;
                }
            }
        out = std::make_pair(most, sum / (3.0 * ra->w * ra->h));
    }
    for (SDL_Surface* s : {a0, b0, ra, rb})
        if (s)
            SDL_FreeSurface(s);
    return out;
}
} // namespace

// The window draws with the accelerated renderer where the machine has one (under Xvfb SDL offers
// OpenGL and OpenGL ES 2 on Mesa, and software) and in software when asked; each shows the same menu
// within the screenshots' anti-aliasing tolerance (every channel within 64, a mean difference of at
// most 1).
TEST_F(AppTest, WindowDrawsTheSameWithTheAcceleratedAndTheSoftwareRenderer) {
    if (RunProgram({"sh", "-c", "command -v xvfb-run"}).status != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    std::map<std::string, std::string> renderer;
    const std::string names[] = {"default", "opengles2", "software"};
    for (const std::string& name : names) {
        const bool software = name == "software";
        const std::string shot = (dir / (name + ".png")).string();
        std::string script =
            Write(name + ".txt", "waitfor menu/play ready 5\nwait 1\nscreenshot " + shot + "\nquit\n");
        std::vector<std::string> args = {"timeout", "120", "xvfb-run", "-a", "-n",
                                         std::to_string(200 + (::getpid() + renderer.size()) % 3000), "-s",
                                         "-screen 0 1080x1920x24", Game(), "--save-dir",
                                         (dir / ("save-" + name)).string(), "--log", "--script", script};
        if (software)
            args.push_back("--software-renderer");
        // Mesa's own allocations are not ours to check for leaks.
        auto r = RunProgram(args, {{"SDL_VIDEODRIVER", "x11"},
                                   {"SDL_RENDER_DRIVER", name == "opengles2" ? name : ""},
                                   {"SDL_FRAMEBUFFER_ACCELERATION", ""},
                                   {"ASAN_OPTIONS", "detect_leaks=0"}});
        ASSERT_EQ(r.status, 0) << r.output;
        const auto at = r.output.find("video, ");
        ASSERT_NE(at, std::string::npos) << r.output;
        renderer[name] = r.output.substr(at + 7, r.output.find(" renderer", at) - at - 7);
    }
    EXPECT_EQ(renderer["software"], "software");
    if (renderer["default"] == "software")
        std::printf("no accelerated renderer on this machine: both runs drew in software\n");
    for (const std::string name : {"default", "opengles2"}) {
        const auto difference = PngDifference(dir / (name + ".png"), dir / "software.png");
        ASSERT_TRUE(difference) << "the screenshots cannot be compared";
        EXPECT_LE(difference->first, 64) << renderer[name] << " against software";
        EXPECT_LE(difference->second, 1.0) << renderer[name] << " against software";
        std::printf("%s renderer against software: largest channel difference %d, mean %.3f\n",
                    renderer[name].c_str(), difference->first, difference->second);
    }
}

namespace {
fs::path SourceData() {
    return fs::path(WORDWHEEL_SOURCE_DATA_DIR);
}
fs::path ScriptPath(const std::string& name) {
    return SourceData().parent_path() / "tests" / "scripts" / name;
}

// The saved record's entries (dataName → valueInt / valueString) from a save folder's prefs.json.
std::map<std::string, std::pair<int, std::string>> SavedRecord(const fs::path& saveDir) {
    std::ifstream in(saveDir / "prefs.json");
    std::stringstream s;
    s << in.rdbuf();
    auto prefs = nlohmann::json::parse(s.str(), nullptr, false);
    std::map<std::string, std::pair<int, std::string>> out;
    if (prefs.is_discarded() || !prefs.contains("strings") || !prefs["strings"].contains("data"))
        return out;
    auto record = nlohmann::json::parse(prefs["strings"]["data"].get<std::string>(), nullptr, false);
    if (record.is_discarded())
        return out;
    for (auto& e : record["private_ad"])
        out[e["dataName"].get<std::string>()] = {e["valueInt"].get<int>(),
                                                 e["valueString"].get<std::string>()};
    return out;
}

// The coin cells of an English classic level (its grid file's coin flags).
int CoinCells(int level) {
    std::ifstream in(SourceData() / "levels" / "en" / "classic" / (std::to_string(level) + "_Data"));
    std::stringstream s;
    s << in.rdbuf();
    auto grid = nlohmann::json::parse(s.str(), nullptr, false);
    int coins = 0;
    if (grid.is_discarded())
        return -1;
    auto rows = nlohmann::json::parse(grid["datalettersHasCoinBonus"].get<std::string>(), nullptr, false);
    for (auto& row : rows["private_ad"]) {
        auto flags = nlohmann::json::parse(row.get<std::string>(), nullptr, false);
        for (auto& f : flags["private_ad"])
            coins += f.get<bool>() ? 1 : 0;
    }
    return coins;
}
} // namespace

TEST_F(AppTest, TheFirstLevelScriptFindsEveryWordAndTheWinOffersTheNextLevel) {
    auto r = RunProgram(Headless(
        {"--data-dir", SourceData().string(), "--script", ScriptPath("classic-level1.txt").string()}, true));
    ASSERT_EQ(r.status, 0) << r.output;
    auto record = SavedRecord(dir / "save");
    EXPECT_EQ(record["lastLevelLanguage"].second, "{\"private_ad\":[1,0,0,0]}");
    EXPECT_EQ(record["gold"].first, 200 + CoinCells(1));
}

// Offline, the packaged dictionary answers: the script buys DOWN's meaning for 20 gold, checks the
// meanings shown, and the purchase and the gold are in the saved record.
TEST_F(AppTest, TheOfflineDictionaryScriptBuysAMeaningAndTheGoldIsSaved) {
    auto r = RunProgram(Headless({"--data-dir", SourceData().string(), "--offline", "--script",
                                  ScriptPath("dictionary-offline.txt").string()},
                                 true));
    ASSERT_EQ(r.status, 0) << r.output;
    auto record = SavedRecord(dir / "save");
    EXPECT_EQ(record["gold"].first, 200 - 20);
    EXPECT_EQ(record["Dictionary_down"].first, 1);
}

TEST_F(AppTest, TheTutorialScriptEndsTheTutorialForGoodOnAFreshSave) {
    auto r = RunProgram(Headless(
        {"--data-dir", SourceData().string(), "--script", ScriptPath("tutorial-level1.txt").string()}, true));
    ASSERT_EQ(r.status, 0) << r.output;
    auto record = SavedRecord(dir / "save");
    EXPECT_EQ(record["tutorialDone"].first, 1);
}

// A tap right after the win skips the result: the script gives the next button half a second, far
// less than the full result takes, and the skipped win pays what the full one does.
TEST_F(AppTest, ATapSkipsTheFirstLevelsResultAndTheWinPaysInFull) {
    auto r = RunProgram(Headless({"--data-dir", SourceData().string(), "--script",
                                  ScriptPath("classic-skip-result.txt").string()},
                                 true));
    ASSERT_EQ(r.status, 0) << r.output;
    auto record = SavedRecord(dir / "save");
    EXPECT_EQ(record["lastLevelLanguage"].second, "{\"private_ad\":[1,0,0,0]}");
    EXPECT_EQ(record["level_0_0_0"].first, 1) << "the won level's completion key";
    EXPECT_EQ(record["gold"].first, 200 + CoinCells(1));
    EXPECT_EQ(record["piggyBank"].first, 10) << "the win's piggy bank deposit";
}

// Level 3 with every booster: two hints from the stock, a third bought, a shuffle, the wand and the
// magnifier each from the stock; the record holds what is left and the gold less the one purchase.
TEST_F(AppTest, TheBoosterScriptLeavesTheStocksAndTheGoldItSpentInTheStore) {
    auto r = RunProgram(Headless(
        {"--data-dir", SourceData().string(), "--script", ScriptPath("boosters-level3.txt").string()}, true));
    ASSERT_EQ(r.status, 0) << r.output;
    auto record = SavedRecord(dir / "save");
    EXPECT_EQ(record["hintnumber"].first, 0);
    EXPECT_EQ(record["shufflenumber"].first, 2) << "a shuffle never takes from its stock";
    EXPECT_EQ(record["magicnumber"].first, 1);
    EXPECT_EQ(record["magnifiernumber"].first, 1);
    for (const char* used : {"hint", "shuffle", "magic", "magnifier"})
        EXPECT_EQ(record[used].first, 1) << used;
    EXPECT_EQ(record["gold"].first, 200 + CoinCells(1) + CoinCells(2) + CoinCells(3) - 25);
}

// Three hints on level 3 complete the first stage of the hints quest; its claim on the quests screen
// pays 25 gold and moves the quest to its next stage, both in the saved preferences; the three won
// levels count for the quest of won levels.
TEST_F(AppTest, TheQuestScriptClaimsTheHintsQuestAndSavesTheGoldAndTheNextStage) {
    auto r = RunProgram(Headless(
        {"--data-dir", SourceData().string(), "--script", ScriptPath("quests-claim.txt").string()}, true));
    ASSERT_EQ(r.status, 0) << r.output;
    auto record = SavedRecord(dir / "save");
    EXPECT_EQ(record["gold"].first, 200 + CoinCells(1) + CoinCells(2) + CoinCells(3) - 25 + 25);
    std::ifstream in(dir / "save" / "prefs.json");
    std::stringstream s;
    s << in.rdbuf();
    auto prefs = nlohmann::json::parse(s.str(), nullptr, false);
    ASSERT_FALSE(prefs.is_discarded());
    auto quests = nlohmann::json::parse(prefs["strings"]["achievement"].get<std::string>(), nullptr, false);
    ASSERT_FALSE(quests.is_discarded());
    const auto& hints = quests["private_ad"][0];
    EXPECT_EQ(hints["achievementsType"], 1);
    EXPECT_EQ(hints["achievementObject"]["numRequestComplete"], 10) << "the second stage";
    EXPECT_EQ(hints["achievementObject"]["numCurrentAchievement"], 0);
    EXPECT_EQ(hints["achievementObject"]["level"], 2);
    const auto& won = quests["private_ad"][4];
    EXPECT_EQ(won["achievementsType"], 5);
    EXPECT_EQ(won["achievementObject"]["numCurrentAchievement"], 3) << "three levels won";
}

TEST_F(AppTest, TheFirstChapterScriptEndsWithTheChapterRewardInTheStore) {
    auto r = RunProgram(Headless(
        {"--data-dir", SourceData().string(), "--script", ScriptPath("classic-first-chapter.txt").string()},
        true));
    ASSERT_EQ(r.status, 0) << r.output;
    int coins = 0;
    for (int level = 1; level <= 10; ++level)
        coins += CoinCells(level);
    auto record = SavedRecord(dir / "save");
    // A new player's 200, one coin per coin cell, and the chapter reward of 60.
    EXPECT_EQ(record["gold"].first, 200 + coins + 60);
    EXPECT_EQ(record["piggyBank"].first, 10 * 10);
    EXPECT_EQ(record["lastLevelLanguage"].second, "{\"private_ad\":[10,0,0,0]}");
    EXPECT_EQ(record["level_0_9_0"].first, 1) << "the tenth level's completion key";
}

// The leaderboard opened from the main screen renames the account: the saved account record holds the
// trimmed name.
TEST_F(AppTest, TheLeaderBoardScriptRenamesTheAccountAndTheNameIsSaved) {
    auto r = RunProgram(Headless(
        {"--data-dir", SourceData().string(), "--script", ScriptPath("leaderboard-rename.txt").string()}, true));
    ASSERT_EQ(r.status, 0) << r.output;
    auto record = SavedRecord(dir / "save");
    const auto account = nlohmann::json::parse(record["myaccountdata"].second, nullptr, false);
    ASSERT_TRUE(account.is_object()) << record["myaccountdata"].second;
    EXPECT_EQ(account.value("accountName", ""), "Ada Lovelace");
}

// The language chosen in the game's own popup: the main screen follows at once, the first German level
// is played by typing, and the choice and the German progress are saved (English stays untouched).
TEST_F(AppTest, TheLanguageScriptPlaysTheFirstGermanLevelAndSavesTheGermanProgress) {
    auto r = RunProgram(Headless(
        {"--data-dir", SourceData().string(), "--script", ScriptPath("language-german.txt").string()}, true));
    ASSERT_EQ(r.status, 0) << r.output;
    auto record = SavedRecord(dir / "save");
    EXPECT_EQ(record["currentLanguage"].first, 2);
    EXPECT_EQ(record["lastLevelLanguage"].second, "{\"private_ad\":[0,0,1,0]}");
    EXPECT_EQ(record["level_0_0_2"].first, 1) << "the German first level's completion key";
    EXPECT_EQ(record.count("level_0_0_0"), 0u) << "no English level was played";
}

// A theme chosen on the themes screen is saved at once and is the game's theme again after a restart
// on the same save folder (the second run checks the theme's backdrop on the menu and in a level).
TEST_F(AppTest, TheThemeScriptSavesTheChosenThemeAndARestartAppliesIt) {
    auto r = RunProgram(Headless(
        {"--data-dir", SourceData().string(), "--script", ScriptPath("theme-choose.txt").string()}, true));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(SavedRecord(dir / "save")["currentTheme"].first, 2);
    auto again = RunProgram(Headless(
        {"--data-dir", SourceData().string(), "--script", ScriptPath("theme-restart.txt").string()}, true));
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(SavedRecord(dir / "save")["currentTheme"].first, 2);
}

// A player at level 26 replays level 12 from the chapter list, then mutes the music and switches to
// German in the settings: the progress stays, the gold grows by the replay's coin cells only, and the
// switches and the language are saved.
TEST_F(AppTest, TheChapterReplayScriptKeepsTheProgressAndSavesTheSettings) {
    fs::create_directories(dir / "save");
    nlohmann::json entries = nlohmann::json::array();
    entries.push_back({{"dataName", "lastLevelLanguage"},
                       {"valueString", "{\"private_ad\":[25,0,0,0]}"},
                       {"valueInt", 0},
                       {"valueFloat", 0.0}});
    entries.push_back({{"dataName", "gold"}, {"valueString", ""}, {"valueInt", 500}, {"valueFloat", 0.0}});
    // A player this far has finished the tutorial and seen the early levels' feature suggestions.
    for (const char* seen : {"tutorialDone", "boosterHint", "boosterShuffle", "boosterMagic", "boosterMagnifier",
                             "freeGold", "extraWordsSuggest"})
        entries.push_back({{"dataName", seen}, {"valueString", ""}, {"valueInt", 1}, {"valueFloat", 0.0}});
    nlohmann::json record = {{"private_ad", entries}};
    nlohmann::json prefs = {{"strings", {{"data", record.dump()}}}, {"ints", nlohmann::json::object()}};
    std::ofstream(dir / "save" / "prefs.json") << prefs.dump();
    auto r = RunProgram(Headless(
        {"--data-dir", SourceData().string(), "--script", ScriptPath("chapters-replay.txt").string()}, true));
    ASSERT_EQ(r.status, 0) << r.output;
    auto saved = SavedRecord(dir / "save");
    EXPECT_EQ(saved["lastLevelLanguage"].second, "{\"private_ad\":[25,0,0,0]}");
    EXPECT_EQ(saved["gold"].first, 500 + CoinCells(12));
    EXPECT_EQ(saved["musicMute"].first, 1);
    EXPECT_EQ(saved["soundMute"].first, 0);
    EXPECT_EQ(saved["currentLanguage"].first, 2);
}

// The daily challenge from a prepared save (days 1 to 6 of May 2024 done): today's quote in English and
// a past day's in Spanish, each typed word by word, the day marked on the calendar and the first reward
// (the month's 7th day, 50 gold) claimed and saved.
TEST_F(AppTest, TheDailyScriptsPlayADayAndClaimTheRewardItReaches) {
    struct Case {
        const char* script;
        const char* lang;
        std::size_t day; // 0-based day of May
    } cases[] = {{"daily-en.txt", "0", 16}, {"daily-es.txt", "1", 9}};
    for (const Case& c : cases) {
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        fs::copy_file(ScriptPath("daily-save/prefs.json"), dir / "save" / "prefs.json");
        auto r = RunProgram(Headless({"--data-dir", SourceData().string(), "--now", "2024-05-17T09:00:00", "--lang",
                                      c.lang, "--script", ScriptPath(c.script).string()},
                                     true));
        ASSERT_EQ(r.status, 0) << c.script << ": " << r.output;
        auto record = SavedRecord(dir / "save");
        EXPECT_EQ(record["gold"].first, 250) << c.script;
        auto months = nlohmann::json::parse(record["calendarData"].second, nullptr, false);
        ASSERT_FALSE(months.is_discarded()) << c.script;
        const auto& may = months["private_ad"][0];
        EXPECT_EQ(may["days"][c.day], true) << c.script;
        EXPECT_EQ(may["levels"][c.day], 3) << c.script << ": the day keeps the level saved for it";
        int done = 0;
        for (const auto& d : may["days"])
            done += d.get<bool>() ? 1 : 0;
        EXPECT_EQ(done, 7) << c.script;
    }
}

TEST_F(AppTest, SigtermSavesTheRecordLikeQuitting) {
    std::string script = Write("s.txt", "waitfor menu/play ready 5\ntap menu/play\nwait 600\n");
    fs::path log = dir / "run.log";
    pid_t pid = Spawn(Headless({"--data-dir", SourceData().string(), "--script", script}, true), log);
    // Long enough for the level to start; the record is written only when the game saves.
    ::sleep(3);
    ::kill(pid, SIGTERM);
    auto r = Wait(pid, log);
    EXPECT_EQ(r.status, 0) << "the game ends by itself on SIGTERM: " << r.output;
    auto record = SavedRecord(dir / "save");
    EXPECT_EQ(record["gold"].first, 200);
    EXPECT_EQ(record["life"].first, 5);
}

TEST_F(AppTest, LangPlaysInThatLanguageAndKeepsItAsThePlayersChoice) {
    std::string script = Write("s.txt", "waitfor menu/play ready 5\nwait 0.2\n"
                                        "expect menu/play/label text \"Jugar\"\n"
                                        "expect menu/play/level text \"Nivel 1\"\n"
                                        "tap menu/play\nwaitfor game/board active 5\n"
                                        "expect header/infor text \"Nivel 1\"\nquit\n");
    auto r =
        RunProgram(Headless({"--data-dir", SourceData().string(), "--lang", "1", "--script", script}, true));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(SavedRecord(dir / "save")["currentLanguage"].first, 1);
}

TEST_F(AppTest, ALanguageOutsideTheTableIsABadCommandLine) {
    // The packaged table holds four languages: 0 to 3 play, any other number stops before the game
    // reads or writes the saved progress.
    struct Case {
        const char* lang;
        int status;
    };
    for (const Case& c : {Case{"3", 0}, Case{"4", 2}, Case{"7", 2}, Case{"999", 2}}) {
        fs::remove_all(dir / "save");
        auto r = RunProgram(
            Headless({"--data-dir", SourceData().string(), "--lang", c.lang, "--frames", "3"}, true));
        EXPECT_EQ(r.status, c.status) << c.lang << ": " << r.output;
        if (c.status == 2) {
            EXPECT_NE(r.output.find(std::string("--lang ") + c.lang + " is not a language of the game"),
                      std::string::npos)
                << r.output;
            EXPECT_NE(r.output.find("0 to 3"), std::string::npos) << r.output;
            EXPECT_FALSE(fs::exists(dir / "save" / "prefs.json")) << c.lang;
        }
    }
}

// The dictionary's key comes from a file; a file that holds no key is a bad command line that names
// the file and never shows what it holds. A good key starts the game, and nothing logs it.
TEST_F(AppTest, TheDictionaryKeyFileMustHoldAKeyAndTheKeyIsNeverPrinted) {
    const std::string key = "0123456789abcdefghijklmnopqrstuvwxyz0123456789abc";
    struct Case {
        std::string content;
        int status;
    };
    const Case cases[] = {{key + "\n", 0}, {"  " + key + "  \r\n", 0}, {key + "X", 2}, {"secret-but-wrong", 2},
                          {"", 2}};
    for (const Case& c : cases) {
        fs::remove_all(dir / "save");
        const fs::path file = dir / "dictionary.key";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        auto r = RunProgram(Headless({"--data-dir", SourceData().string(), "--log", "--dictionary-url",
                                      "https://dictionary.invalid", "--dictionary-key-file", file.string(),
                                      "--frames", "3"},
                                     true));
        EXPECT_EQ(r.status, c.status) << c.content << ": " << r.output;
        EXPECT_EQ(r.output.find(key), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("secret-but-wrong"), std::string::npos) << r.output;
        if (c.status == 2) {
            EXPECT_NE(r.output.find("dictionary key file"), std::string::npos) << r.output;
            EXPECT_NE(r.output.find(file.string()), std::string::npos) << r.output;
        }
    }
    auto r = RunProgram(Headless({"--dictionary-key-file", (dir / "missing.key").string(), "--frames", "3"}, true));
    EXPECT_EQ(r.status, 2) << r.output;
    r = RunProgram(Headless({"--dictionary-url", "ftp://dictionary.invalid", "--frames", "3"}, true));
    EXPECT_EQ(r.status, 2) << r.output;
}

namespace {
// Waits for the child for at most `seconds`. A child still running then is killed and its outcome
// says so (status -2), so that a game that hangs fails its test instead of holding up the whole run.
Outcome WaitAtMost(pid_t pid, const fs::path& log, int seconds = 120) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int st = 0;
    pid_t done = 0;
    while ((done = ::waitpid(pid, &st, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Outcome o;
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &st, 0);
        o.status = -2;
        o.output = "(still running after " + std::to_string(seconds) + " s, killed) ";
    } else {
        o.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    o.output += s.str();
    fs::remove(log);
    return o;
}

Outcome RunAtMost(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    fs::path log = fs::temp_directory_path() / ("ww-apptest-" + std::to_string(::getpid()) + ".log");
    return WaitAtMost(Spawn(args, log, env), log);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A game that runs until it is stopped: the window on SDL's dummy video driver (real time, 60 frames a
// second, no display needed) with a script that dumps the scene once the main menu is ready, then
// waits an hour. Ready() is true once that dump exists: the game then holds its save folder and runs
// frames. The child is killed if the test ends first.
struct RunningGame {
    pid_t pid = -1;
    fs::path log, ready;
    RunningGame(const fs::path& dir, const fs::path& save, const std::string& name) {
        log = dir / (name + ".log");
        ready = dir / (name + "-ready.json");
        const fs::path script = dir / (name + ".txt");
        std::ofstream(script) << "waitfor menu/play ready 30\ndump " << ready.string() << "\nwait 3600\n";
        pid = Spawn(
            {Game(), "--save-dir", save.string(), "--data-dir", SourceData().string(), "--seed", "7",
             "--window", "270x480", "--script", script.string()},
            log,
            {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}});
    }
    ~RunningGame() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // Polls for the ready dump; false when the game ended first or two minutes went by.
    bool Ready() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!fs::exists(ready)) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                return false;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    Outcome Stop(int signal) {
        ::kill(pid, signal);
        const pid_t p = pid;
        pid = -1;
        return WaitAtMost(p, log);
    }
    std::string Log() const { return ReadText(log); }
};
} // namespace

TEST_F(AppTest, ASecondGameOnTheSameSaveFolderStopsBeforeTouchingIt) {
    const fs::path save = dir / "save";
    RunningGame first(dir, save, "first");
    ASSERT_TRUE(first.Ready()) << first.Log();
    // What a second game must leave alone: the saved file, and a save of the first in progress.
    const std::string saved = "{\"strings\": {}, \"ints\": {\"sentinel\": 1}}\n";
    std::ofstream(save / "prefs.json") << saved;
    std::ofstream(save / "prefs.json.tmp-inflight") << "half a save";

    auto second = RunAtMost(Headless({"--frames", "2", "--log"}, true));
    EXPECT_EQ(second.status, 2) << second.output;
    EXPECT_NE(second.output.find("in use by another running game"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find(save.string()), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("[error]"), std::string::npos) << "the log says so too: " << second.output;
    EXPECT_EQ(ReadText(save / "prefs.json"), saved);
    EXPECT_TRUE(fs::exists(save / "prefs.json.tmp-inflight"));

    auto firstEnd = first.Stop(SIGTERM);
    EXPECT_EQ(firstEnd.status, 0) << firstEnd.output;
    auto record = SavedRecord(save);
    EXPECT_EQ(record["gold"].first, 200) << "the first game saved its own record";
}

TEST_F(AppTest, AGameKilledWithSigkillLeavesNoLockBehind) {
    const fs::path save = dir / "save";
    RunningGame killed(dir, save, "killed");
    ASSERT_TRUE(killed.Ready()) << killed.Log();
    EXPECT_EQ(killed.Stop(SIGKILL).status, 128 + SIGKILL);
    EXPECT_TRUE(fs::exists(save / "prefs.json.lock"))
        << "the lock file stays; its lock went with the process";
    auto next = RunAtMost(Headless({"--frames", "2"}, true));
    EXPECT_EQ(next.status, 0) << next.output;
}

TEST_F(AppTest, SigintAndSigtermEndARunningGameAfterSavingIt) {
    for (int signal : {SIGINT, SIGTERM}) {
        const fs::path save = dir / ("save-" + std::to_string(signal));
        RunningGame game(dir, save, "game-" + std::to_string(signal));
        ASSERT_TRUE(game.Ready()) << game.Log();
        auto r = game.Stop(signal);
        EXPECT_EQ(r.status, 0) << "signal " << signal << ": " << r.output;
        auto record = SavedRecord(save);
        EXPECT_EQ(record["gold"].first, 200) << "signal " << signal;
        EXPECT_EQ(record["life"].first, 5) << "signal " << signal;
    }
}

TEST_F(AppTest, AScriptMustBeARegularFileOfAtMostOneMebibyte) {
    fs::create_directories(dir / "folder");
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = dir / "big.txt";
    std::ofstream(big) << "wait 1\n";
    fs::resize_file(big, 1024 * 1024 + 1); // a sparse tail: larger than the limit, nothing to read
    // Exactly the limit is still a script.
    const fs::path fits = dir / "fits.txt";
    {
        std::ofstream out(fits);
        const std::string line = "# " + std::string(1021, '.') + "\n"; // 1024 bytes
        for (int i = 0; i < 1023; ++i)
            out << line;
        out << "# " << std::string(1016, '.') << "\nquit\n";
    }
    ASSERT_EQ(fs::file_size(fits), 1024u * 1024u);
    struct Case {
        fs::path script;
        int status;
        const char* reason;
    };
    const Case cases[] = {
        {dir / "folder", 2, "a folder"}, {"/dev/zero", 2, "a device"},     {fifo, 2, "a FIFO"},
        {big, 2, "larger than 1048576"}, {dir / "none.txt", 2, "No such"}, {fits, 0, ""},
    };
    for (const auto& c : cases) {
        auto r = RunAtMost(Headless({"--script", c.script.string()}));
        EXPECT_EQ(r.status, c.status) << c.script << ": " << r.output;
        if (c.status != 0) {
            EXPECT_NE(r.output.find("cannot read the script " + c.script.string()), std::string::npos)
                << r.output;
            EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        }
    }
}

TEST_F(AppTest, AScreenshotOrDumpThatCannotBeWrittenFailsTheRun) {
    const fs::path fifo = dir / "fifo"; // nobody reads it: the game must not wait for a reader
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> extra;
        std::string file;
        const char* reason;
    };
    const Case cases[] = {
        {{"--frames", "2", "--screenshot", "/dev/full"}, "/dev/full", "No space left"},
        {{"--frames", "2", "--screenshot", fifo.string()}, fifo.string(), "FIFO"},
        {{"--script", Write("shot.txt", "wait 0.1\nscreenshot /dev/full\n")}, "/dev/full", "No space left"},
        {{"--script", Write("dump.txt", "wait 0.1\ndump " + fifo.string() + "\n")}, fifo.string(), "FIFO"},
    };
    for (const auto& c : cases) {
        auto r = RunAtMost(Headless(c.extra));
        EXPECT_EQ(r.status, 1) << c.file << ": " << r.output;
        EXPECT_NE(r.output.find("cannot write"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
        EXPECT_TRUE(fs::exists(dir / "save" / "prefs.json")) << "the game still saved: " << r.output;
    }
}

TEST_F(AppTest, AFailedSaveAtQuitFailsTheRunAndNamesTheFile) {
    std::ofstream(dir / "file") << "a regular file where a folder should be";
    fs::create_directories(dir / "readonly");
    fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = ::geteuid() == 0; // root writes into read-only folders
    for (const fs::path& save : {dir / "file" / "save", dir / "readonly"}) {
        if (save == dir / "readonly" && root)
            continue;
        auto args = Headless({"--frames", "2"});
        args[3] = save.string(); // the --save-dir value
        auto r = RunAtMost(args);
        EXPECT_EQ(r.status, 1) << save << ": " << r.output;
        EXPECT_NE(r.output.find("not saved to " + (save / "prefs.json").string()), std::string::npos)
            << r.output;
    }
    fs::permissions(dir / "readonly", fs::perms::owner_all);

    // A folder that goes away while the game runs (works as root too): the save at quit fails.
    const fs::path save = dir / "save";
    RunningGame game(dir, save, "game");
    ASSERT_TRUE(game.Ready()) << game.Log();
    fs::remove_all(save);
    auto r = game.Stop(SIGTERM);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("not saved to " + (save / "prefs.json").string()), std::string::npos) << r.output;
}

TEST_F(AppTest, AHeadlessRunLogsTheAddressItWouldOpenAndStartsNoProgram) {
    // A player at the tenth level is offered to rate the game; "rate now" opens the store page.
    fs::create_directories(dir / "save");
    nlohmann::json entry = {{"dataName", "lastLevelLanguage"},
                            {"valueString", "{\"private_ad\":[9,0,0,0]}"},
                            {"valueInt", 0},
                            {"valueFloat", 0.0}};
    nlohmann::json record = {{"private_ad", nlohmann::json::array({entry})}};
    nlohmann::json prefs = {{"strings", {{"data", record.dump()}}}, {"ints", nlohmann::json::object()}};
    std::ofstream(dir / "save" / "prefs.json") << prefs.dump();
    // An opener on PATH that would leave a mark.
    fs::create_directories(dir / "bin");
    const fs::path mark = dir / "opened";
    std::ofstream(dir / "bin" / "xdg-open") << "#!/bin/sh\necho \"$@\" > " << mark.string() << "\n";
    fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
    std::string script =
        Write("s.txt", "waitfor menu/play ready 5\ntap menu/play\n"
                       "waitfor popups/rateus/card/primary ready 5\nwait 0.5\n"
                       "tap popups/rateus/card/primary\nwaitfor popups/rateus inactive 3\nquit\n");
    const char* path = std::getenv("PATH");
    auto r = RunAtMost(Headless({"--data-dir", SourceData().string(), "--log", "--script", script}, true),
                       {{"PATH", (dir / "bin").string() + ":" + (path ? path : "/usr/bin:/bin")}});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("url not opened in a headless run: https://"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(mark)) << ReadText(mark);
    EXPECT_EQ(SavedRecord(dir / "save")["rateUs"].first, 1);
}

// A game killed outright (an out-of-memory kill, a power cut) right after a won level has that level on
// disk: the first level's script plays on, dumps the scene once the win popup offers the next level,
// and the game is killed as soon as the dump appears. It runs in real time, as a player plays (the
// window on SDL's dummy video driver): the save of the win is written while the result plays, and a
// headless run's clock would race through that in a few milliseconds.
TEST_F(AppTest, AGameKilledRightAfterAWinKeepsThatLevel) {
    std::ifstream in(ScriptPath("classic-level1.txt"));
    std::stringstream level;
    level << in.rdbuf();
    std::string text = level.str();
    text = text.substr(0, text.rfind("quit"));
    const fs::path ready = dir / "won.json";
    const std::string script = Write("won.txt", text + "dump " + ready.string() + "\nwait 3600\n");
    const fs::path log = dir / "won.log";
    const pid_t pid = Spawn(
        {Game(), "--save-dir", (dir / "save").string(), "--data-dir", SourceData().string(), "--seed", "7",
         "--window", "270x480", "--script", script},
        log, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline &&
           ::waitpid(pid, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(pid, SIGKILL);
    auto r = WaitAtMost(pid, log);
    ASSERT_TRUE(fs::exists(ready)) << r.output;
    EXPECT_EQ(r.status, 128 + SIGKILL) << r.output;
    auto record = SavedRecord(dir / "save");
    EXPECT_EQ(record["lastLevelLanguage"].second, "{\"private_ad\":[1,0,0,0]}");
    EXPECT_EQ(record["level_0_0_0"].first, 1) << "the won level's completion key";
    EXPECT_EQ(record["gold"].first, 200 + CoinCells(1)) << "and the coins of its coin cells";
}

// A hint from the stock and a wand bought with gold, then the game is killed at once: the record on disk
// already holds the lower hint stock, the unchanged wand stock and the gold the wand cost.
TEST_F(AppTest, AGameKilledRightAfterABoosterKeepsTheStocksAndTheGold) {
    const fs::path ready = dir / "used.json";
    const std::string script = Write("used.txt", "waitfor menu/play ready 5\ntap menu/play\n"
                                                 "waitfor game/boosters/hint ready 5\n"
                                                 "# boosters wait for the end of the intro\nwait 1.2\n"
                                                 "tap game/boosters/hint\n"
                                                 "tap game/boosters/magic\ndump " +
                                                     ready.string() + "\nwait 3600\n");
    const fs::path save = dir / "save";
    fs::create_directories(save);
    // A player with no wand left, past the first level's tutorial (which hides the boosters).
    {
        std::ofstream prefs(save / "prefs.json");
        nlohmann::json record = {{"private_ad",
                                  {{{"dataName", "magicnumber"}, {"valueString", ""}, {"valueInt", 0},
                                    {"valueFloat", 0.0}},
                                   {{"dataName", "tutorialDone"}, {"valueString", ""}, {"valueInt", 1},
                                    {"valueFloat", 0.0}}}}};
        prefs << nlohmann::json{{"strings", {{"data", record.dump()}}}, {"ints", nlohmann::json::object()}}.dump();
    }
    const fs::path log = dir / "used.log";
    const pid_t pid = Spawn(
        {Game(), "--save-dir", save.string(), "--data-dir", SourceData().string(), "--seed", "7", "--window",
         "270x480", "--script", script},
        log, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline &&
           ::waitpid(pid, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(pid, SIGKILL);
    auto r = WaitAtMost(pid, log);
    ASSERT_TRUE(fs::exists(ready)) << r.output;
    EXPECT_EQ(r.status, 128 + SIGKILL) << r.output;
    auto record = SavedRecord(save);
    EXPECT_EQ(record["hintnumber"].first, 1);
    EXPECT_EQ(record["hint"].first, 1);
    EXPECT_EQ(record["magicnumber"].first, 0) << "bought and used";
    EXPECT_EQ(record["gold"].first, 200 - 60);
}

// The lucky wheel's script on a fresh save: the free spin, two spins paid by watched videos (the second
// prize taken doubled), then no spin past the day's total of three. The seed fixes the spins, so the
// three prizes are known: 25 gold, 2 magic wands (doubled) and a magnifier, each saved once.
TEST_F(AppTest, TheGiftWheelScriptSpinsFreeThenByVideoAndNotPastTheDailyTotal) {
    auto r = RunProgram(Headless({"--data-dir", SourceData().string(), "--now", "2026-03-15T10:00:00", "--script",
                                  ScriptPath("giftwheel.txt").string()},
                                 true));
    ASSERT_EQ(r.status, 0) << r.output;
    auto record = SavedRecord(dir / "save");
    EXPECT_EQ(record["spinluckywheelads"].first, 3);
    EXPECT_EQ(record["gold"].first, 225); // 200 to start
    EXPECT_EQ(record["magicnumber"].first, 4); // 2 to start
    EXPECT_EQ(record["magnifiernumber"].first, 3);
    EXPECT_EQ(record["hintnumber"].first, 2);
    EXPECT_EQ(record["life"].first, 5);
    EXPECT_EQ(record["giftWheelPrizeID"].first, -1); // nothing left waiting
    EXPECT_EQ(record["dayGift"].first, 16);           // the next free spin a day after the first
    EXPECT_EQ(record["hourGift"].first, 10);
}

// The game itself opens the lucky wheel shortly after the first start of a day; --no-daily-gift and a
// script run leave it closed.
TEST_F(AppTest, TheGameOpensTheLuckyWheelByItselfUnlessAskedNotTo) {
    const std::string opens = "[GiftManager] The daily gift is due: the wheel opens.";
    auto r = RunProgram(Headless({"--data-dir", SourceData().string(), "--frames", "30", "--log"}, true));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(opens), std::string::npos) << r.output;
    fs::remove_all(dir / "save");
    fs::create_directories(dir / "save");
    r = RunProgram(Headless({"--data-dir", SourceData().string(), "--frames", "30", "--log", "--no-daily-gift"}, true));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find(opens), std::string::npos) << r.output;
    fs::remove_all(dir / "save");
    fs::create_directories(dir / "save");
    const std::string script = Write("s.txt", "wait 0.5\nexpect popups/gift inactive\nquit\n");
    r = RunProgram(Headless({"--data-dir", SourceData().string(), "--script", script}, true));
    EXPECT_EQ(r.status, 0) << r.output;
}

// The versus statistics are counted in the record's float slots.
static std::map<std::string, double> SavedFloats(const fs::path& saveDir) {
    std::ifstream in(saveDir / "prefs.json");
    std::stringstream s;
    s << in.rdbuf();
    auto prefs = nlohmann::json::parse(s.str(), nullptr, false);
    std::map<std::string, double> out;
    if (prefs.is_discarded() || !prefs.contains("strings") || !prefs["strings"].contains("data"))
        return out;
    auto record = nlohmann::json::parse(prefs["strings"]["data"].get<std::string>(), nullptr, false);
    if (record.is_discarded())
        return out;
    for (auto& e : record["private_ad"])
        out[e["dataName"].get<std::string>()] = e["valueFloat"].get<double>();
    return out;
}

// The versus scripts from a record with versus open on the main screen: a whole match won by typing
// (three rounds, 16-1) pays one life for the match and gets it back with the win, with the match's
// gold and experience; giving up in round 1 pays nothing back; offline nothing is charged.
TEST_F(AppTest, TheVersusScriptsPlayAMatchGiveUpAndMeetNoConnection) {
    struct Case {
        const char* script;
        bool offline;
        int life, gold;
        double played, win, lose;
        const char* account;
    } cases[] = {
        {"versus-match.txt", false, 5, 260, 1, 1, 0,
         "{\"accountName\":\"User15032\",\"avatarIndex\":0,\"level\":2,\"levelExpEarn\":50}"},
        {"versus-surrender.txt", false, 4, 200, 1, 0, 1,
         "{\"accountName\":\"User15032\",\"avatarIndex\":0,\"level\":2,\"levelExpEarn\":50}"},
        {"versus-offline.txt", true, 5, 200, 0, 0, 0,
         "{\"accountName\":\"User15032\",\"avatarIndex\":0,\"level\":1,\"levelExpEarn\":0}"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / "save");
        fs::create_directories(dir / "save");
        fs::copy_file(ScriptPath("versus-save/prefs.json"), dir / "save" / "prefs.json");
        std::vector<std::string> extra{"--data-dir", SourceData().string(), "--script", ScriptPath(c.script).string()};
        if (c.offline)
            extra.push_back("--offline");
        auto r = RunProgram(Headless(extra, true));
        ASSERT_EQ(r.status, 0) << c.script << ": " << r.output;
        auto record = SavedRecord(dir / "save");
        auto floats = SavedFloats(dir / "save");
        EXPECT_EQ(record["life"].first, c.life) << c.script;
        EXPECT_EQ(record["gold"].first, c.gold) << c.script;
        EXPECT_EQ(floats["played_statsversus"], c.played) << c.script;
        EXPECT_EQ(floats["win_statsversus"], c.win) << c.script;
        EXPECT_EQ(floats["lose_statsversus"], c.lose) << c.script;
        EXPECT_EQ(record["myaccountdata"].second, c.account) << c.script;
        EXPECT_FALSE(record["userFoundWord"].second.empty()) << c.script << ": the bot's learned times are kept";
    }
}
