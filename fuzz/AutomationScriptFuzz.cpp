// Automation scripts (app/ScriptRunner.h), parsed as --script parses a file before the game runs it.
// A malformed script gives no command and names its line; a good one gives commands in line order,
// each with what its kind needs (waits within their bounds, a node path where one is named).
// A script may be 1 MiB; the inputs stay far below (the first chapter's script is 4 kB).
// libFuzzer: -max_len=65536 -dict=fuzz/dict/script.dict
#include <cmath>
#include <cstdint>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "fuzz/FuzzCheck.h"

using ww::ScriptCommand;
using ww::ScriptRunner;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string source = fuzz::Text(data, size);
    const ScriptRunner::ParseResult parsed = ScriptRunner::Parse(source);
    if (!parsed.Ok()) {
        FUZZ_CHECK(parsed.commands.empty());
        FUZZ_CHECK(parsed.error.rfind("line ", 0) == 0);
        return 0;
    }
    int line = 0;
    for (const ScriptCommand& c : parsed.commands) {
        FUZZ_CHECK(c.line > line);
        line = c.line;
        switch (c.kind) {
        case ScriptCommand::Kind::Wait:
        case ScriptCommand::Kind::WaitFor:
            FUZZ_CHECK(c.seconds >= 0 && c.seconds <= ScriptRunner::MAX_WAIT);
            break;
        case ScriptCommand::Kind::Press:
        case ScriptCommand::Kind::Drag:
            FUZZ_CHECK(std::isfinite(c.point.x) && std::isfinite(c.point.y));
            break;
        case ScriptCommand::Kind::Key:
            FUZZ_CHECK(c.key != ww::Key::Unknown);
            break;
        case ScriptCommand::Kind::Tap:
        case ScriptCommand::Kind::Type:
        case ScriptCommand::Kind::Screenshot:
        case ScriptCommand::Kind::Dump:
        case ScriptCommand::Kind::Expect:
            FUZZ_CHECK(!c.text.empty());
            break;
        case ScriptCommand::Kind::Spell:
            FUZZ_CHECK(!c.text.empty() && !c.word.empty());
            break;
        case ScriptCommand::Kind::Window:
            // A whole number of pixels within the command line's window bounds.
            FUZZ_CHECK(c.point.x >= ww::CommandLine::MIN_WINDOW && c.point.x <= ww::CommandLine::MAX_WINDOW);
            FUZZ_CHECK(c.point.y >= ww::CommandLine::MIN_WINDOW && c.point.y <= ww::CommandLine::MAX_WINDOW);
            FUZZ_CHECK(c.point.x == std::floor(c.point.x) && c.point.y == std::floor(c.point.y));
            break;
        case ScriptCommand::Kind::Release:
        case ScriptCommand::Kind::Quit:
            break;
        }
    }
    return 0;
}
