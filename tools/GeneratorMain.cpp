// wwgen: builds the packaged content of data/ from the word, quote and blocklist sources.
//   wwgen --out data [--sources DIR] [--dict DIR] [--fortunes DIR] [--blocklist DIR] [--lang en,es]
//         [--seed N] [--daily N] [--threads N] [--quiet]
// Sources are fetched by tools/fetch-sources.sh; the same sources and seed give the same bytes.
#include "tools/Language.h"
#include "tools/LevelFiles.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelValidator.h"
#include "tools/QuoteSource.h"
#include "tools/WordSources.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace fs = std::filesystem;
using namespace tools;

namespace {

// Quotes made beyond the wanted count, in case the final check turns some down.
constexpr int DAILY_SPARES = 100;

// An empty XDG_CACHE_HOME counts as unset. With HOME unset too, the folder is taken relative to
// the current directory.
std::string DefaultCache() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg) {
        return std::string(xdg) + "/wordwheel-sources";
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.cache/wordwheel-sources";
}

// Removes the level files a previous run wrote (numeric names), so a shorter run leaves no stale level.
void ClearLevelFolder(const std::string& dir) {
    // The error code keeps a missing folder from throwing: on a first run there is nothing to
    // clear.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return;
    }
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        // "12" and "12_Data" both reduce to "12" and are removed, while a name with anything but
        // digits left in its stem stays.
        std::string stem =
            name.size() > 5 && name.ends_with("_Data") ? name.substr(0, name.size() - 5) : name;
        if (!stem.empty() && stem.find_first_not_of("0123456789") == std::string::npos) {
            fs::remove(entry.path(), ec);
        }
    }
}

// Reports a failure and returns instead of exiting, so main can go on with the remaining files and
// count the language as failed.
bool Write(const std::string& path, const std::string& content) {
    std::string err;
    if (!LevelFiles::WriteFile(path, content, &err)) {
        std::fprintf(stderr, "wwgen: %s\n", err.c_str());
        return false;
    }
    return true;
}

} // namespace

// Languages are built one after another and independently: a problem in one raises failures and
// the loop moves on to the next. The exit code is 2 for bad arguments, 1 when at least one
// language failed and 0 otherwise.
int main(int argc, char** argv) {
    std::string out, sources = DefaultCache(), dict = "/usr/share/dict",
                     fortunes = "/usr/share/games/fortunes";
    std::string blocklist = "tools/blocklist", langs = "en,es,de,it";
    uint64_t seed = 1;
    int dailyCount = 366;
    unsigned threads = 0;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference and advances it, so the loop's own increment then steps past the
        // value as well.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "wwgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out") {
            out = value();
        } else if (a == "--sources") {
            sources = value();
        } else if (a == "--dict") {
            dict = value();
        } else if (a == "--fortunes") {
            fortunes = value();
        } else if (a == "--blocklist") {
            blocklist = value();
        } else if (a == "--lang") {
            langs = value();
        } else if (a == "--seed") {
            seed = std::strtoull(value().c_str(), nullptr, 10);
        } else if (a == "--daily") {
            dailyCount = std::atoi(value().c_str());
        } else if (a == "--threads") {
            threads = static_cast<unsigned>(std::atoi(value().c_str()));
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            std::fprintf(stderr, "wwgen: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // atoi gives 0 for text that is not a number, so "--daily abc" ends here too.
    if (out.empty() || dailyCount < 1) {
        std::fprintf(stderr, "usage: wwgen --out DATA_DIR [--sources DIR] [--lang en,es,de,it] [--seed N]\n");
        return 2;
    }
    int failures = 0;
    size_t pos = 0;
    // For "en,es" the first pass takes "en" and sets pos to 3; the second finds no comma, takes
    // "es" and sets pos to 6, one past the size, which ends the loop. A trailing comma yields one
    // last empty code.
    while (pos <= langs.size()) {
        size_t comma = langs.find(',', pos);
        std::string code = langs.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        pos = comma == std::string::npos ? langs.size() + 1 : comma + 1;
        std::optional<Language> lang = Language::FromCode(code);
        if (!lang) {
            std::fprintf(stderr, "wwgen: unknown language '%s'\n", code.c_str());
            ++failures;
            continue;
        }
        // The review lists are sources like the others: without them the same seed would give other
        // levels, so a missing list stops the language instead of being skipped quietly.
        bool reviewed = true;
        // Both names are checked before giving up, so one run reports both lists if both are
        // missing.
        for (const std::string& name : {code + ".txt", "quotes-" + code + ".txt"}) {
            if (!fs::is_regular_file(blocklist + "/" + name)) {
                std::fprintf(
                    stderr,
                    "[%s] %s/%s is missing (pass the repository's tools/blocklist with --blocklist)\n",
                    code.c_str(), blocklist.c_str(), name.c_str());
                reviewed = false;
            }
        }
        if (!reviewed) {
            ++failures;
            continue;
        }
        auto started = std::chrono::steady_clock::now();
        std::printf("[%s] reading word sources\n", code.c_str());
        std::fflush(stdout);
        std::vector<std::string> messages;
        WordSources ws(sources, dict, blocklist);
        std::optional<LanguageWords> words = ws.Load(*lang, messages);
        // Printed before the result is tested, so the details come ahead of the "skipped" line.
        // The list is then cleared because MakeClassic reuses it, and old messages would otherwise
        // appear twice.
        for (const std::string& m : messages) {
            std::fprintf(stderr, "[%s] %s\n", code.c_str(), m.c_str());
        }
        messages.clear();
        if (!words) {
            std::fprintf(stderr, "[%s] skipped: the word sources are missing or unusable\n", code.c_str());
            ++failures;
            continue;
        }
        std::printf("[%s] %zu target words, %zu extra words, %zu blocked\n", code.c_str(),
                    words->targets.size(), words->extra.size(), words->blocked.size());

        LevelGenerator gen;
        gen.THREADS = threads;
        // The carriage return makes each progress report overwrite the last one; only the final
        // report ends the line, so later messages start on a fresh one.
        std::vector<ClassicLevel> levels = gen.MakeClassic(*words, seed, messages, [&](int done, int total) {
            if (!quiet) {
                std::fprintf(stderr, "\r[%s] classic levels %d/%d", code.c_str(), done, total);
                if (done == total) {
                    std::fprintf(stderr, "\n");
                }
            }
        });
        for (const std::string& m : messages) {
            std::fprintf(stderr, "[%s] %s\n", code.c_str(), m.c_str());
        }
        auto classicDone = std::chrono::steady_clock::now();

        QuoteSource qs;
        if (lang->id == Language::Id::Italian) {
            // Only authors that the other languages' collections quote as well (see QuoteSource).
            for (const Language& other : Language::All()) {
                // The Italian collection must not vouch for its own authors, so it is left out of
                // the set that is used to filter it.
                if (other.id == Language::Id::Italian) {
                    continue;
                }
                for (const QuoteSource::File& f : QuoteSource::FilesFor(other, fortunes)) {
                    // A collection that cannot be read is passed over here; it only adds no
                    // authors. The set has to be complete before MakeLevels runs below.
                    if (std::optional<std::string> text = LevelFiles::ReadFile(f.path)) {
                        for (const Quote& q : QuoteSource::Parse(*text, f, other)) {
                            std::string key = QuoteSource::AuthorKey(q.author);
                            if (!key.empty()) {
                                qs.trustedAuthors.insert(key);
                            }
                        }
                    }
                }
            }
            if (qs.trustedAuthors.empty()) {
                std::fprintf(
                    stderr,
                    "[%s] no other fortune collection found; Italian quotes are not filtered by author\n",
                    code.c_str());
            }
        }
        std::vector<Quote> quotes;
        std::string reviewPath = blocklist + "/quotes-" + code + ".txt";
        std::string reviewError;
        // The earlier check only proves that the list exists, so reading it can still fail. The
        // stems are set before MakeLevels is called on the same object.
        if (std::optional<std::string> review = LevelFiles::ReadFile(reviewPath, &reviewError)) {
            qs.reviewStems = QuoteSource::ParseReviewList(*review);
        } else {
            std::fprintf(stderr, "[%s] %s: %s\n", code.c_str(), reviewPath.c_str(), reviewError.c_str());
        }
        // An unreadable collection does not stop the language: the quotes of the others are still
        // gathered, and any resulting shortage shows in the daily count.
        for (const QuoteSource::File& f : QuoteSource::FilesFor(*lang, fortunes)) {
            std::string err;
            std::optional<std::string> text = LevelFiles::ReadFile(f.path, &err);
            if (!text) {
                std::fprintf(stderr, "[%s] %s: %s (run tools/fetch-sources.sh)\n", code.c_str(),
                             f.path.c_str(), err.c_str());
                continue;
            }
            std::vector<Quote> q = QuoteSource::Parse(*text, f, *lang);
            quotes.insert(quotes.end(), q.begin(), q.end());
        }
        // Every level is put through the validator's own checks before it is written; a rejected quote
        // makes room for the next one in line.
        LevelValidator validator(out);
        std::vector<DailyLevel> daily;
        // By default this asks for 466 levels to keep 366. Levels are taken in the order
        // MakeLevels returns them, and the spares are used only as far as earlier ones are
        // rejected.
        for (DailyLevel& level : qs.MakeLevels(quotes, *lang, *words, dailyCount + DAILY_SPARES, seed)) {
            if (static_cast<int>(daily.size()) >= dailyCount) {
                break;
            }
            // The check works on the serialised text, the same DailyText output that is written
            // further down, rather than on the struct.
            std::vector<std::string> defects =
                validator.CheckDaily(LevelFiles::DailyText(level), words->blocked);
            if (!defects.empty()) {
                std::fprintf(stderr, "[%s] quote by %s skipped: %s\n", code.c_str(), level.author.c_str(),
                             defects[0].c_str());
                continue;
            }
            daily.push_back(std::move(level));
        }
        std::printf("[%s] %zu attributed quotes, %zu daily levels\n", code.c_str(), quotes.size(),
                    daily.size());
        // A shortage of daily levels is only reported; it does not count as a failure, unlike a
        // shortage of classic levels.
        if (static_cast<int>(daily.size()) < dailyCount) {
            std::fprintf(stderr, "[%s] only %zu of %d daily levels could be made\n", code.c_str(),
                         daily.size(), dailyCount);
        }

        std::string base = out + "/levels/" + code;
        // Old levels are removed only now, when the new ones are ready in memory, so a language
        // skipped earlier keeps the files of its previous run.
        ClearLevelFolder(base + "/classic");
        ClearLevelFolder(base + "/daily");
        bool ok = Write(out + "/words/" + code + ".txt", LevelFiles::WordList(words->extra));
        std::unordered_set<std::string> extraSet(words->extra.begin(), words->extra.end());
        std::set<std::string> letterSets;
        for (const ClassicLevel& l : levels) {
            // Level ids start at 0 and file names at 1: id 0 gives "1" for the text and "1_Data"
            // for the grid.
            std::string name = base + "/classic/" + std::to_string(l.id + 1);
            std::string text = LevelFiles::ClassicText(l), grid = LevelFiles::ClassicGrid(l), letters;
            std::vector<std::string> defects =
                validator.CheckClassic(text, grid, *lang, extraSet, words->blocked, letters);
            // CheckClassic supplies the letters, so this has to come after it. The set is recorded
            // even when the level has other defects, so a later level with the same letters is
            // turned down although the first was not written.
            if (!letterSets.insert(letters).second) {
                defects.push_back("letter set " + letters + " is used twice");
            }
            if (!defects.empty()) {
                std::fprintf(stderr, "[%s] classic level %d not written: %s\n", code.c_str(), l.id + 1,
                             defects[0].c_str());
                ok = false;
                continue;
            }
            // The writes stand before ok in the expression, so an earlier failure does not keep
            // later levels from being written. The grid is written only if its text was.
            ok = Write(name, text) && Write(name + "_Data", grid) && ok;
        }
        // Numbered by position among the accepted levels, so rejected quotes leave no gaps.
        for (size_t i = 0; i < daily.size(); ++i) {
            ok = Write(base + "/daily/" + std::to_string(i + 1), LevelFiles::DailyText(daily[i])) && ok;
        }
        // However many files failed, the language adds one failure here. Producing fewer classic
        // levels than gen.LEVELS counts as well, even if all of them were written.
        if (!ok || static_cast<int>(levels.size()) < gen.LEVELS) {
            ++failures;
        }
        auto finished = std::chrono::steady_clock::now();
        // The clock was started before the word sources were read, so the classic time includes
        // loading them.
        double classicSeconds = std::chrono::duration<double>(classicDone - started).count();
        double allSeconds = std::chrono::duration<double>(finished - started).count();

        std::printf(
            "[%s] quality per chapter: words/level, wheel letters, board lines x cells, crossings/word, "
            "density\n",
            code.c_str());
        for (const ChapterQuality& q : LevelGenerator::Quality(levels, gen.LEVELS_PER_CHAPTER)) {
            std::printf("[%s] chapter %3d  words %5.2f  wheel %4.2f  board %4.1f x %4.1f  crossings %4.2f  "
                        "density %4.2f\n",
                        code.c_str(), q.chapter, q.words, q.wheel, q.lines, q.cells, q.crossingsPerWord,
                        q.density);
        }
        // Using the number of levels as the chapter size puts them all into one chapter, so the
        // first entry describes the whole set.
        std::vector<ClassicLevel> all = levels;
        ChapterQuality total =
            LevelGenerator::Quality(all, static_cast<int>(std::max<size_t>(all.size(), 1))).front();
        std::printf(
            "[%s] all levels  words %5.2f  wheel %4.2f  board %4.1f x %4.1f  crossings %4.2f  density "
            "%4.2f\n",
            code.c_str(), total.words, total.wheel, total.lines, total.cells, total.crossingsPerWord,
            total.density);
        // For example, 600 levels in 3.0 s print as 5.00 ms a level. The lower bound of 1 avoids
        // dividing by zero when no level was made.
        std::printf("[%s] %zu classic levels in %.1f s (%.2f ms a level), everything in %.1f s\n",
                    code.c_str(), levels.size(), classicSeconds,
                    1000.0 * classicSeconds / std::max<size_t>(levels.size(), 1), allSeconds);
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}
