#pragma once
// The game's command line: parsed into plain options, checked, and explained by --help. Parsing never
// exits or prints; main decides (status 2 for a bad command line). Values are validated here so that
// the game never starts on a half-understood request.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace ww {

struct AppOptions {
    bool help = false;
    bool headless = false;
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<DateTime> now;
    bool offline = false;
    std::optional<int> lang;
    int windowWidth = 540, windowHeight = 960;
    bool log = false;
    bool demo = false; // the engine's show-case screen instead of the game
    bool softwareRenderer = false; // the window draws with SDL's software renderer even with a GPU
    // The daily lucky wheel does not open by itself at start-up (a --script run never opens it).
    bool noDailyGift = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<int> frames;
    // The online dictionary: its address (before "/v4/word.json/") and a file holding its key.
    std::string dictionaryUrl;
    std::optional<std::filesystem::path> dictionaryKeyFile;
};

class CommandLine {
public:
    static constexpr int MIN_WINDOW = 90, MAX_WINDOW = 8192;
    static constexpr int MAX_FRAMES = 10'000'000;
    // --now: the saved date records keep a four-digit year, and a start the next run would refuse to
    // read back is no start at all.
    static constexpr int MIN_NOW_YEAR = 1000, MAX_NOW_YEAR = 9999;

    struct Result {
        AppOptions options;
        std::string error; // empty when the command line was good
        bool Ok() const { return error.empty(); }
    };

    static Result Parse(const std::vector<std::string>& args); // without the program name
    static Result Parse(int argc, const char* const* argv);
    static std::string Usage(const std::string& program = "wordwheel");
};

} // namespace ww
