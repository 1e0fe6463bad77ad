// The game's command line (app/CommandLine.h). The input is split into arguments at every NUL and
// line feed and handed over as main receives them, after the program name. A good command line holds
// only values within their documented ranges; a --now date is one the game can write and read back.
// libFuzzer: -max_len=4096 -dict=fuzz/dict/commandline.dict
#include <cstdint>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzCheck.h"

using ww::CommandLine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"wordwheel"};
    std::string current;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == '\0' || data[i] == '\n') {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (size == 0)
        args.pop_back(); // no input: no argument at all
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);

    const CommandLine::Result result = CommandLine::Parse(static_cast<int>(args.size()), argv.data());
    if (!result.Ok())
        return 0;
    const ww::AppOptions& o = result.options;
    FUZZ_CHECK(o.windowWidth >= CommandLine::MIN_WINDOW && o.windowWidth <= CommandLine::MAX_WINDOW);
    FUZZ_CHECK(o.windowHeight >= CommandLine::MIN_WINDOW && o.windowHeight <= CommandLine::MAX_WINDOW);
    FUZZ_CHECK(!o.lang || (*o.lang >= 0 && *o.lang < 1000));
    FUZZ_CHECK(!o.frames || (*o.frames >= 1 && *o.frames <= CommandLine::MAX_FRAMES));
    for (const auto* path : {&o.saveDir, &o.dataDir, &o.script, &o.screenshot})
        FUZZ_CHECK(!*path || !(*path)->empty());
    if (o.now) {
        FUZZ_CHECK(o.now->year >= CommandLine::MIN_NOW_YEAR && o.now->year <= CommandLine::MAX_NOW_YEAR);
        const auto again = ww::DateTime::ParseIso(o.now->ToIso());
        FUZZ_CHECK(again && *again == *o.now);
    }
    return 0;
}
