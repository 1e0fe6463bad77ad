/*
 * Turns the argument strings into AppOptions or a single error message, in one pass from left to
 * right. The argc/argv overload forwards to the vector one, where small lambdas fetch an option's
 * value and move the shared index past it. The pass stops at the first error, so the options are
 * then only partly filled and callers must test Ok() before using them. When an option with a
 * value is repeated, the last one wins. No file is touched here: App::Run checks the paths and the
 * real number of languages.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

namespace ww {

namespace {
// Accepts a string only if the whole of it is one decimal number that fits T. Blanks are not
// skipped, so " 5" fails.
template <class T>
std::optional<T> ParseNumber(const std::string& s) {
    T v{};
    // A plus sign is refused for every type, a minus sign only for unsigned ones. "-1" therefore
    // parses as an int and is left to the caller's range check.
    if (s.empty() || s[0] == '+' || (s[0] == '-' && !std::numeric_limits<T>::is_signed))
        return std::nullopt;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // An overflow sets ec, and trailing text leaves ptr short of the end: "12x" stops at the x and
    // is refused, not read as 12.
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    return v;
}
} // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name; an argc of 0 or 1 gives an empty list, which parses to
    // the defaults.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Parse(args);
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result r;
    AppOptions& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even one that starts with dashes. The
        // reference a still names the option after the index has moved, so later messages quote
        // the right one.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        // An empty path is refused because App::Run only tests whether a path was given, not
        // whether it holds text. On failure out is left as it was.
        auto path = [&](std::optional<std::filesystem::path>& out) {
            if (auto v = value()) {
                if (v->empty())
                    r.error = a + " needs a non-empty path";
                else
                    out = *v;
            }
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--no-daily-gift") {
            o.noDailyGift = true;
        } else if (a == "--software-renderer") {
            o.softwareRenderer = true;
        } else if (a == "--save-dir") {
            path(o.saveDir);
        } else if (a == "--data-dir") {
            path(o.dataDir);
        } else if (a == "--script") {
            path(o.script);
        } else if (a == "--screenshot") {
            path(o.screenshot);
        } else if (a == "--dictionary-key-file") {
            path(o.dictionaryKeyFile);
        } else if (a == "--dictionary-url") {
            if (auto v = value()) {
                if (v->rfind("https://", 0) == 0 || v->rfind("http://", 0) == 0)
                    o.dictionaryUrl = *v;
                else
                    r.error = "--dictionary-url needs an http:// or https:// address";
            }
        } else if (a == "--seed") {
            if (auto v = value()) {
                // The range is that of the type itself, so the overflow check in ParseNumber is
                // the only limit needed: 18446744073709551616 is refused.
                if (auto n = ParseNumber<std::uint64_t>(*v))
                    o.seed = *n;
                else
                    r.error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + *v + "'";
            }
        } else if (a == "--now") {
            if (auto v = value()) {
                auto d = DateTime::ParseIso(*v);
                if (d && d->year >= MIN_NOW_YEAR && d->year <= MAX_NOW_YEAR)
                    o.now = *d;
                else
                    r.error = "--now needs a date from " + std::to_string(MIN_NOW_YEAR) + "-01-01 to " +
                              std::to_string(MAX_NOW_YEAR) +
                              "-12-31, like 2026-03-15 or 2026-03-15T10:00:00, not '" + *v + "'";
            }
        } else if (a == "--lang") {
            if (auto v = value()) {
                auto n = ParseNumber<int>(*v);
                // A coarse limit only, since the language table is not read here. With four
                // languages, 7 passes this test and is refused later by App::Run.
                if (n && *n >= 0 && *n < 1000)
                    o.lang = *n;
                else
                    r.error = "--lang needs a language number from 0 to 999, not '" + *v + "'";
            }
        } else if (a == "--frames") {
            if (auto v = value()) {
                auto n = ParseNumber<int>(*v);
                if (n && *n >= 1 && *n <= MAX_FRAMES)
                    o.frames = *n;
                else
                    r.error = "--frames needs a count from 1 to " + std::to_string(MAX_FRAMES) + ", not '" +
                              *v + "'";
            }
        } else if (a == "--window") {
            if (auto v = value()) {
                // Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second
                // part is "960x2", which is no number, and without an x both sizes stay empty;
                // either way the error below is set.
                auto x = v->find('x');
                std::optional<int> w, h;
                if (x != std::string::npos) {
                    w = ParseNumber<int>(v->substr(0, x));
                    h = ParseNumber<int>(v->substr(x + 1));
                }
                if (w && h && *w >= MIN_WINDOW && *h >= MIN_WINDOW && *w <= MAX_WINDOW && *h <= MAX_WINDOW) {
                    o.windowWidth = *w;
                    o.windowHeight = *h;
                } else {
                    r.error = "--window needs WIDTHxHEIGHT in pixels (each " + std::to_string(MIN_WINDOW) +
                              " to " + std::to_string(MAX_WINDOW) + "), not '" + *v + "'";
                }
            }
        } else {
            // Names are compared whole, so "--seed=5" and stray words without dashes also end
            // here.
            r.error = "unknown option '" + a + "' (see --help)";
        }
        // One check serves every branch, because the lambdas only record an error and cannot leave
        // the loop themselves.
        if (!r.error.empty())
            return r;
    }
    return r;
}

std::string CommandLine::Usage(const std::string& program) {
    // The raw string is printed exactly as typed, line breaks included, and ends at the first
    // closing bracket directly followed by a double quote, so the text must not contain that pair.
    // Its numbers are typed by hand: a change to the window size, the default frame count or the
    // year limits in the headers must be repeated here.
    return "Usage: " + program + R"( [options]

Wordwheel, a word-wheel crossword game.

Options:
  --help              show this help and exit
  --headless          no window and no audio device; fixed 1/60 s frames
  --save-dir DIR      where prefs.json is kept (default: $XDG_DATA_HOME/wordwheel)
  --data-dir DIR      the packaged data folder (default: found beside the program)
  --seed N            seed of the random generator (default: from the clock)
  --now ISO-DATE      start the game's clock at this date (years 1000 to 9999),
                      e.g. 2026-03-15T10:00:00
  --offline           act as if there were no network
  --lang N            play in language N: 0 English, 1 Spanish, 2 German, 3 Italian
  --window WxH        window size in pixels (default 540x960)
  --software-renderer draw the window with the software renderer (headless always does)
  --log               print diagnostic messages
  --demo              show the engine's show-case screen instead of the game
  --script FILE       run an automation script, at most 1 MiB (see README, "Automation scripts");
                      the daily lucky wheel then never opens by itself
  --no-daily-gift     the daily lucky wheel does not open by itself at start-up
  --screenshot FILE   write a PNG after the script's frames (or after the first frames)
  --frames N          headless: run N frames, then quit (default without a script: 60)
  --dictionary-url URL       the online dictionary's address (before /v4/word.json/)
  --dictionary-key-file FILE a file holding the online dictionary's key (see README, "Word meanings")

One game at a time per save folder. Headless runs open no browser: addresses are logged.

Exit status: 0 on success; 1 when the game failed, a script expectation failed, or a
screenshot, a dump or the saved progress could not be written; 2 for a bad command line, an
unreadable or malformed script, or a save folder that another running game is using.
)";
}

} // namespace ww
