#pragma once
// Automation scripts: one command per line, '#' comments and blank lines ignored.
//   wait SECONDS | press X Y | drag X Y | release | tap NODE-PATH | key NAME | type TEXT
//   screenshot FILE | dump FILE | expect NODE-PATH active|inactive|text "..." | quit
//   spell NODE-PATH WORD (drag across the labelled nodes under NODE-PATH that spell WORD)
//   waitfor NODE-PATH active|inactive|ready SECONDS (frames run until the node is so, or fail)
//   window WxH (the window, or headless the screenshot size, becomes W x H pixels; the layout follows
//   over the next frames)
// Points are canvas pixels from the top-left corner, y down (1080 x 1920 at the reference shape). The whole
// script is parsed before it runs, so a malformed line stops it before anything happened. Running is stepped
// by the frame loop: Step is called before every frame and does the commands that are due; input commands and
// waits let frames run in between, so it drives a window exactly as it drives a headless scene.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

namespace ww {

class Scene;
class Backend;

struct ScriptCommand {
    enum class Kind {
        Wait,
        Press,
        Drag,
        Release,
        Tap,
        Key,
        Type,
        Screenshot,
        Dump,
        Expect,
        Quit,
        Spell,
        WaitFor,
        Window
    };
    // Ready: active, fully opaque and taking touches (a button that can be pressed).
    enum class Expectation { Active, Inactive, Text, Ready };
    Kind kind = Kind::Wait;
    int line = 0;
    float seconds = 0;
    Vec2 point{};     // canvas pixels from the top-left corner; window: the size in pixels
    std::string text; // node path, file, typed text
    std::string word; // spell: the word
    std::string expectedText;
    ww::Key key = ww::Key::Unknown;
    Expectation expectation = Expectation::Active;
};

class ScriptRunner {
public:
    static constexpr float MAX_WAIT = 3600.f;
    // A script is read whole before it runs; the first chapter's script is 4 kB, so a file above 1 MiB
    // is not a script (and must not fill the memory).
    static constexpr std::size_t MAX_SCRIPT_BYTES = 1024 * 1024;

    enum class Status { Running, Finished, Quit, Failed };

    struct ParseResult {
        std::vector<ScriptCommand> commands;
        std::string error; // "line N: ..." when the script is malformed
        bool Ok() const { return error.empty(); }
    };
    static ParseResult Parse(const std::string& source);
    // Key names of the `key` command ("escape", "enter", ..., "back" = escape); nothing when unknown.
    static std::optional<ww::Key> KeyByName(const std::string& name);

    ScriptRunner(std::vector<ScriptCommand> commands, Scene& scene, Backend& backend);

    // Called before a dump is written: the game waits there for the saves handed to its writer thread,
    // so a dump is a point where the record on disk holds everything played before it (a test that
    // kills the game at the dump checks what a player who quit there would keep).
    std::function<void()> beforeDump;

    // Does what is due before the next frame. Failed: an expectation, a tap, a screenshot or a dump
    // failed (Message says what was found); Quit: the script asked to quit; Finished: all done.
    Status Step();
    Status GetStatus() const { return status_; }
    const std::string& Message() const { return message_; }
    std::size_t NextCommand() const { return next_; }

private:
    Status Fail(const ScriptCommand& c, const std::string& what);
    bool Expect(const ScriptCommand& c, std::string& found) const;
    // The canvas centres of the labelled nodes under the container that spell the word (each node used
    // once, in tree order); an error text when a letter has no free node.
    std::optional<std::vector<Vec2>> SpellPoints(const ScriptCommand& c, std::string& error) const;

    std::vector<ScriptCommand> commands_;
    Scene& scene_;
    Backend& backend_;
    std::size_t next_ = 0;
    Status status_ = Status::Running;
    std::string message_;
    bool waiting_ = false;
    double waitUntil_ = 0;
    const ScriptCommand* waitingFor_ = nullptr; // a waitfor in progress (until waitUntil_)
    Vec2 lastPointer_{};
    std::optional<Vec2> pendingRelease_; // the second half of a tap, one frame after the press
    // The rest of a spelled swipe: drags, one per frame, then the release.
    std::deque<Vec2> pendingSwipe_;
    bool swipeReleasePending_ = false;
};

} // namespace ww
