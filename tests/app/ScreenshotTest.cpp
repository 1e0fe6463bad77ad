// Retakes the README's screenshots with the built game (docs/screenshots.txt at the reference shape and
// docs/window-shapes.txt at three other window shapes, docs/daily-screenshots.txt from the prepared daily
// save on a fixed day, docs/themes-screenshots.txt; headless, seed 5, a fresh save folder) and
// compares each with the committed docs/*.png. The drawing code may change how a shape
// is rasterised (a texture instead of triangles, a cached size scaled) but not what the player sees:
// every pixel may move by anti-aliasing only.
//
// Tolerance: each colour channel of each pixel within 64 of 255, and the mean difference over all
// channels of the picture at most 1.0. An edge pixel whose coverage changes by a quarter (an outline
// moved by a fraction of a pixel, a texture filtered instead of filled) differs by less than 64 between
// the game's contrasting colours; a wrong colour, a missing or misplaced piece, or a shifted text
// breaks the per-pixel bound, and a broad change of shade (a gradient or translucency drawn
// differently everywhere) breaks the mean.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

constexpr int MAX_CHANNEL_DIFFERENCE = 64;
constexpr double MAX_MEAN_DIFFERENCE = 1.0;

fs::path SourceTop() {
    return fs::path(WORDWHEEL_SOURCE_DATA_DIR).parent_path();
}

// The screenshot files the script writes, in its order (paths as written in the script).
std::vector<std::string> ScriptScreenshots(const fs::path& script) {
    std::ifstream in(script);
    std::vector<std::string> out;
    std::string line;
    const std::regex shot(R"(^\s*screenshot\s+(\S+)\s*$)");
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_match(line, m, shot))
            out.push_back(m[1]);
    return out;
}

// Runs the game in `dir` (so the script's relative screenshot paths land under it); its exit status.
int RunIn(const fs::path& dir, const std::vector<std::string>& args, const fs::path& log) {
    pid_t pid = ::fork();
    if (pid == 0) {
        FILE* f = std::freopen(log.c_str(), "w", stdout);
        (void)f;
        ::dup2(1, 2);
        if (::chdir(dir.c_str()) != 0)
            ::_exit(126);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Difference {
    std::string problem; // empty when the sizes and formats allow a comparison
    int maxChannel = 0;
    double mean = 0;
    int x = -1, y = -1; // where the largest difference is
};

Difference Compare(const fs::path& expected, const fs::path& actual) {
    Difference d;
    SDL_Surface* a0 = IMG_Load(expected.c_str());
    SDL_Surface* b0 = IMG_Load(actual.c_str());
    SDL_Surface* a = a0 ? SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    SDL_Surface* b = b0 ? SDL_ConvertSurfaceFormat(b0, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    if (!a || !b) {
        d.problem = std::string("cannot read ") + (!a ? expected.string() : actual.string());
    } else if (a->w != b->w || a->h != b->h) {
        d.problem = "sizes differ: " + std::to_string(a->w) + "x" + std::to_string(a->h) + " and " +
                    std::to_string(b->w) + "x" + std::to_string(b->h);
    } else {
        double sum = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* ra =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            const auto* rb =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x)
                for (int shift : {0, 8, 16}) {
                    const int diff = std::abs(int((ra[x] >> shift) & 0xFF) - int((rb[x] >> shift) & 0xFF));
                    sum += diff;
                    if (diff > d.maxChannel) {
                        d.maxChannel = diff;
                        d.x = x;
                        d.y = y;
                    }
                }
        }
        d.mean = sum / (3.0 * a->w * a->h);
    }
    for (SDL_Surface* s : {a0, b0, a, b})
        if (s)
            SDL_FreeSurface(s);
    return d;
}

// Runs one screenshot script of docs/ and compares what it wrote with the committed pictures.
// savedRecord: a save folder of tests/scripts/ copied in first; extra: more options of the game.
void RetakeAndCompare(const std::string& scriptName, const std::string& savedRecord = {},
                      const std::vector<std::string>& extra = {}) {
    const fs::path top = SourceTop();
    const fs::path script = top / "docs" / scriptName;
    const std::vector<std::string> shots = ScriptScreenshots(script);
    ASSERT_FALSE(shots.empty()) << "no screenshot line in " << script;

    const fs::path work = fs::temp_directory_path() / ("ww-screenshots-" + std::to_string(::getpid()) + "-" +
                                                       fs::path(scriptName).stem().string());
    fs::remove_all(work);
    fs::create_directories(work / "docs");
    fs::create_directories(work / "save");
    if (!savedRecord.empty())
        fs::copy(top / "tests" / "scripts" / savedRecord, work / "save", fs::copy_options::recursive);
    const fs::path log = work / "game.log";
    const std::string game = (ww::ExecutableDirectory() / "wordwheel").string();
    std::vector<std::string> args = {game, "--headless", "--seed", "5", "--save-dir", (work / "save").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"--script", script.string()});
    const int status = RunIn(work, args, log);
    std::ifstream logIn(log);
    std::stringstream logText;
    logText << logIn.rdbuf();
    ASSERT_EQ(status, 0) << logText.str();

    for (const std::string& shot : shots) {
        SCOPED_TRACE(shot);
        const Difference d = Compare(top / shot, work / shot);
        ASSERT_TRUE(d.problem.empty()) << d.problem;
        std::printf("%s: largest channel difference %d, mean %.3f\n", shot.c_str(), d.maxChannel, d.mean);
        EXPECT_LE(d.maxChannel, MAX_CHANNEL_DIFFERENCE) << "at pixel " << d.x << ", " << d.y;
        EXPECT_LE(d.mean, MAX_MEAN_DIFFERENCE);
    }
    if (!::testing::Test::HasFailure())
        fs::remove_all(work);
}

TEST(ScreenshotTest, RetakenScreenshotsMatchTheCommittedOnesWithinAntiAliasing) {
    RetakeAndCompare("screenshots.txt");
}

TEST(ScreenshotTest, WindowShapesMatchTheCommittedPicturesWithinAntiAliasing) {
    RetakeAndCompare("window-shapes.txt");
}

} // namespace

TEST(ScreenshotTest, TheDailyChallengeMatchesTheCommittedPicturesWithinAntiAliasing) {
    RetakeAndCompare("daily-screenshots.txt", "daily-save", {"--now", "2024-05-17T09:00"});
}

TEST(ScreenshotTest, TheQuestsAndAComboMatchTheCommittedPicturesWithinAntiAliasing) {
    RetakeAndCompare("quests-screenshots.txt");
}

TEST(ScreenshotTest, TheThemesMatchTheCommittedPicturesWithinAntiAliasing) {
    RetakeAndCompare("themes-screenshots.txt");
}

TEST(ScreenshotTest, TheLeaderBoardMatchesTheCommittedPicturesWithinAntiAliasing) {
    RetakeAndCompare("leaderboard-screenshots.txt", "leaderboard-save", {"--now", "2026-03-15T10:00"});
    RetakeAndCompare("season-reward-screenshots.txt", "season-end-save", {"--now", "2026-03-15T10:00"});
}

TEST(ScreenshotTest, TheLuckyWheelMatchesTheCommittedPicturesWithinAntiAliasing) {
    RetakeAndCompare("giftwheel-screenshots.txt", {}, {"--now", "2026-03-15T10:00:00"});
}

TEST(ScreenshotTest, AVersusMatchMatchesTheCommittedPicturesWithinAntiAliasing) {
    RetakeAndCompare("versus-screenshots.txt", "versus-save", {"--now", "2026-03-15T10:00"});
}
