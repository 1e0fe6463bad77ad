/*
 * Turns the text of an automation script into a checked list of commands, then plays that list
 * against a scene and a backend, a slice per frame. Parse stops at the first malformed line and
 * hands back an error with no commands, so Step works from values whose ranges were already
 * checked. Step keeps its place in next_ and in a few pending members: what an earlier call left
 * unfinished (a tap's release, a swipe, a wait) goes before the next command. Input commands
 * return so a frame can run, while checks and file output carry on within the same call. A failure
 * stores a message and a final status, which later calls simply return.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/CommandLine.h"
#include "core/TextCase.h"
#include "platform/Backend.h"
#include "platform/CanvasGroup.h"
#include "platform/FrameLoop.h"
#include "platform/LocalFile.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SceneDump.h"

namespace ww {

namespace {
// The carriage return counts as blank, so scripts with CRLF line ends parse like the others.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    // A blank or empty string ends here; past this point a non-blank character exists, so e is
    // valid too.
    if (b == std::string::npos)
        return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole string must be the number: from_chars takes no leading blanks or plus sign, and "1.5s"
// is refused because p stops at the s. An empty string fails through ec.
std::optional<float> ParseFloat(const std::string& s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also accepts "inf" and "nan", which would get past or confuse the range checks,
    // so isfinite turns them away.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> ParseInt(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Overflow is reported in ec, and trailing characters leave p short of the end: "20x30" is
    // refused.
    if (ec != std::errc() || p != s.data() + s.size())
        return std::nullopt;
    return v;
}

// A double-quoted string with \", \\ and \n (a line break: texts of several lines) escapes, and
// nothing after it.
std::optional<std::string> ParseQuoted(const std::string& s) {
    if (s.size() < 2 || s.front() != '"')
        return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        // The i + 1 bound keeps a backslash at the very end from looking past the string. Any
        // other pair, such as \t, is not an escape: the backslash falls through to the last branch
        // and is kept as typed.
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
            out += s[++i];
        } else if (c == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (c == '"') {
            // Blanks after the closing quote are tolerated, anything else makes the whole text
            // invalid.
            if (Trim(s.substr(i + 1)).empty())
                return out;
            return std::nullopt;
        } else {
            out += c;
        }
    }
    // The text ran out without a closing quote.
    return std::nullopt;
}

// Splits at runs of whitespace and ignores quotes, so callers that need quoted or spaced text work
// on the unsplit string instead.
std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string t; in >> t;)
        w.push_back(t);
    return w;
}

// Stream formatting gives "2.5 s", where std::to_string would give "2.500000".
std::string Seconds(float s) {
    std::ostringstream out;
    out << s << " s";
    return out.str();
}

// The reverse of ParseQuoted, used in messages: a line break becomes \n, so the message stays on
// one line and the text can be pasted back into a script.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}
} // namespace

// Names match exactly, lower case included; "Enter" is unknown.
std::optional<Key> ScriptRunner::KeyByName(const std::string& name) {
    static const std::pair<const char*, Key> KEYS[] = {{"escape", Key::Escape}, {"back", Key::Escape},
                                                       {"enter", Key::Enter},   {"backspace", Key::Backspace},
                                                       {"left", Key::Left},     {"right", Key::Right},
                                                       {"up", Key::Up},         {"down", Key::Down},
                                                       {"tab", Key::Tab},       {"space", Key::Space},
                                                       {"delete", Key::Delete}, {"home", Key::Home},
                                                       {"end", Key::End}};
    for (auto& [n, k] : KEYS)
        if (name == n)
            return k;
    return std::nullopt;
}

ScriptRunner::ParseResult ScriptRunner::Parse(const std::string& source) {
    ParseResult r;
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number in an error is the
        // line in the script file.
        ++lineNo;
        std::string line = Trim(raw);
        // A # starts a comment only as the first non-blank character; in "wait 1 # pause" it is an
        // extra word and the line is refused.
        if (line.empty() || line[0] == '#')
            continue;
        auto space = line.find_first_of(" \t");
        std::string verb = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
        auto words = Words(rest);
        // Clears the commands read so far, so a caller never gets half a script along with an
        // error.
        auto bad = [&](const std::string& why) {
            r.error = "line " + std::to_string(lineNo) + ": " + why + ": " + line;
            r.commands.clear();
            return r;
        };
        ScriptCommand c;
        c.line = lineNo;
        if (verb == "wait") {
            auto s = words.size() == 1 ? ParseFloat(words[0]) : std::nullopt;
            // !s comes first because the later tests read the value. Both ends are allowed: 0 and
            // MAX_WAIT pass.
            if (!s || *s < 0 || *s > MAX_WAIT)
                return bad("wait needs seconds from 0 to " + std::to_string(static_cast<int>(MAX_WAIT)));
            c.kind = ScriptCommand::Kind::Wait;
            c.seconds = *s;
        } else if (verb == "press" || verb == "drag") {
            auto x = words.size() == 2 ? ParseFloat(words[0]) : std::nullopt;
            auto y = words.size() == 2 ? ParseFloat(words[1]) : std::nullopt;
            if (!x || !y)
                return bad(verb + " needs two numbers X Y");
            c.kind = verb == "press" ? ScriptCommand::Kind::Press : ScriptCommand::Kind::Drag;
            c.point = {*x, *y};
        } else if (verb == "release" || verb == "quit") {
            if (!words.empty())
                return bad(verb + " takes nothing after it");
            c.kind = verb == "release" ? ScriptCommand::Kind::Release : ScriptCommand::Kind::Quit;
        } else if (verb == "tap") {
            // A path is a single word here, so a node whose path contains a blank cannot be named.
            if (words.size() != 1)
                return bad("tap needs one node path");
            c.kind = ScriptCommand::Kind::Tap;
            c.text = words[0];
        } else if (verb == "spell") {
            if (words.size() != 2)
                return bad("spell needs a node path and a word");
            c.kind = ScriptCommand::Kind::Spell;
            c.text = words[0];
            c.word = words[1];
        } else if (verb == "waitfor") {
            auto secs = words.size() == 3 ? ParseFloat(words[2]) : std::nullopt;
            if (!secs || *secs < 0 || *secs > MAX_WAIT ||
                (words[1] != "active" && words[1] != "inactive" && words[1] != "ready"))
                return bad("waitfor needs NODE-PATH active, inactive or ready, then seconds");
            c.kind = ScriptCommand::Kind::WaitFor;
            c.text = words[0];
            // The check above let only three words through, so what is left over is "ready".
            c.expectation = words[1] == "active"     ? ScriptCommand::Expectation::Active
                            : words[1] == "inactive" ? ScriptCommand::Expectation::Inactive
                                                     : ScriptCommand::Expectation::Ready;
            c.seconds = *secs;
        } else if (verb == "key") {
            auto k = words.size() == 1 ? KeyByName(words[0]) : std::nullopt;
            if (!k)
                return bad(
                    "key needs one of escape, enter, backspace, left, right, up, down, tab, space, delete, "
                    "home, end, back");
            c.kind = ScriptCommand::Kind::Key;
            c.key = *k;
        } else if (verb == "type") {
            std::string text = rest;
            // Unquoted text is taken as it stands, inner blanks and backslashes included. A
            // leading quote commits the line to the quoted form, the way to type line breaks or
            // outer blanks.
            if (!rest.empty() && rest.front() == '"') {
                auto q = ParseQuoted(rest);
                if (!q)
                    return bad("type needs text or one \"quoted text\"");
                text = *q;
            }
            if (text.empty())
                return bad("type needs text");
            c.kind = ScriptCommand::Kind::Type;
            c.text = text;
        } else if (verb == "window") {
            // Splits at the first x: "1080x1920" gives 1080 and 1920. In "10x20x30" the second
            // part is "20x30", which ParseInt refuses, and "10 x 20" fails the one-word test.
            const auto x = rest.find('x');
            std::optional<int> w, h;
            if (words.size() == 1 && x != std::string::npos) {
                w = ParseInt(rest.substr(0, x));
                h = ParseInt(rest.substr(x + 1));
            }
            const auto fits = [](std::optional<int> v) {
                return v && *v >= CommandLine::MIN_WINDOW && *v <= CommandLine::MAX_WINDOW;
            };
            if (!fits(w) || !fits(h))
                return bad("window needs WIDTHxHEIGHT in pixels (each " +
                           std::to_string(CommandLine::MIN_WINDOW) + " to " +
                           std::to_string(CommandLine::MAX_WINDOW) + ")");
            c.kind = ScriptCommand::Kind::Window;
            c.point = {static_cast<float>(*w), static_cast<float>(*h)};
        } else if (verb == "screenshot" || verb == "dump") {
            // The file name is the rest of the line, so it may contain blanks.
            if (rest.empty())
                return bad(verb + " needs a file name");
            c.kind = verb == "screenshot" ? ScriptCommand::Kind::Screenshot : ScriptCommand::Kind::Dump;
            c.text = rest;
        } else if (verb == "expect") {
            c.kind = ScriptCommand::Kind::Expect;
            if (words.size() == 2 && (words[1] == "active" || words[1] == "inactive")) {
                c.text = words[0];
                c.expectation = words[1] == "active" ? ScriptCommand::Expectation::Active
                                                     : ScriptCommand::Expectation::Inactive;
            } else if (words.size() >= 3 && words[1] == "text") {
                c.text = words[0];
                // The search starts behind the path because the path may itself contain "text":
                // for Menu/text text "Hi" it starts at 9 and finds the keyword at 10. The quoted
                // part is cut from rest, not from words, to keep its blanks.
                auto at = rest.find("text", words[0].size());
                auto q = ParseQuoted(Trim(rest.substr(at + 4)));
                if (!q)
                    return bad("expect ... text needs one \"quoted text\"");
                c.expectation = ScriptCommand::Expectation::Text;
                c.expectedText = *q;
            } else {
                return bad("expect needs NODE-PATH active, inactive or text \"...\"");
            }
        } else {
            return bad("unknown command '" + verb + "'");
        }
        r.commands.push_back(std::move(c));
    }
    return r;
}

// Scene and backend are held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, Scene& scene, Backend& backend)
    : commands_(std::move(commands)), scene_(scene), backend_(backend) {}

ScriptRunner::Status ScriptRunner::Fail(const ScriptCommand& c, const std::string& what) {
    message_ = "script line " + std::to_string(c.line) + ": " + what;
    return status_ = Status::Failed;
}

// Fills found whether or not the check passes, so Step can put it straight into a failure message.
bool ScriptRunner::Expect(const ScriptCommand& c, std::string& found) const {
    Node* n = scene_.Find(c.text);
    // A missing or destroyed node fails every expectation, "inactive" included: being gone does
    // not count as being inactive.
    if (!n || n->IsDestroyed()) {
        found = "no node " + c.text;
        return false;
    }
    bool active = n->ActiveInHierarchy();
    switch (c.expectation) {
    case ScriptCommand::Expectation::Active:
    case ScriptCommand::Expectation::Inactive:
        // Both flags are reported, so the message shows when the node's own flag differs from its
        // state in the hierarchy.
        found = std::string(active ? "active" : "inactive") + " (activeSelf " +
                (n->ActiveSelf() ? "true" : "false") + ")";
        return active == (c.expectation == ScriptCommand::Expectation::Active);
    case ScriptCommand::Expectation::Ready: {
        const bool interactable = CanvasGroup::IsInteractable(*n);
        const float alpha = CanvasGroup::EffectiveAlpha(*n);
        found = std::string(active ? "active" : "inactive") + ", alpha " + std::to_string(alpha) +
                (interactable ? ", interactable" : ", not interactable");
        // The margin accepts a fade that ends just short of 1: alpha 0.995 is ready, 0.98 is not.
        return active && interactable && alpha >= 0.99f;
    }
    case ScriptCommand::Expectation::Text: {
        auto t = SceneDump::TextOf(*n);
        found = t ? "text " + Quote(*t) : "no text on " + c.text;
        // A node without text does not match even an expected "". Whether the node is active plays
        // no part here.
        return t && *t == c.expectedText;
    }
    }
    return false;
}

ScriptRunner::Status ScriptRunner::Step() {
    // Quit, Failed and Finished are final; calling Step again does nothing.
    if (status_ != Status::Running)
        return status_;
    // These leftovers come before any new command, so a command after a tap starts two Steps
    // later: press, release, then the command.
    if (pendingRelease_) {
        scene_.PointerUp(*pendingRelease_);
        pendingRelease_.reset();
        return status_; // the release gets its own frame
    }
    // A three-letter spell takes four Steps: press on the first letter, a move to the second, a
    // move to the third, the release. A one-letter word goes from press to release.
    if (!pendingSwipe_.empty()) {
        lastPointer_ = pendingSwipe_.front();
        pendingSwipe_.pop_front();
        scene_.PointerMove(lastPointer_);
        return status_;
    }
    if (swipeReleasePending_) {
        swipeReleasePending_ = false;
        scene_.PointerUp(lastPointer_);
        return status_;
    }
    if (waitingFor_) {
        std::string found;
        // The condition is tested before the deadline, so a node that gets there in the last frame
        // still passes, even when that frame overshot the time.
        if (!Expect(*waitingFor_, found)) {
            if (scene_.RealTime() <= waitUntil_)
                return status_;
            // c refers to the command in commands_, so it stays usable after waitingFor_ is
            // cleared.
            const ScriptCommand& c = *waitingFor_;
            waitingFor_ = nullptr;
            return Fail(c, "waited " + Seconds(c.seconds) + " for " + c.text + ", found " + found);
        }
        waitingFor_ = nullptr;
    }
    if (waiting_) {
        // The slack absorbs rounding in summed frame times. It is far below the 1e-4 minimum wait,
        // so it cannot cut "wait 0" down to no frame.
        if (scene_.RealTime() + 1e-6 < waitUntil_)
            return status_;
        waiting_ = false;
    }
    while (next_ < commands_.size()) {
        // Commands that take no frame (expectations, screenshots, dumps) run back to back; a quit
        // signal must not wait for a long run of them, so the frame loop gets to see it.
        if (FrameLoop::QuitSignalled())
            return status_;
        // next_ moves on before the command runs, so one that returns here is not started again.
        // The reference stays valid because commands_ is not changed after construction.
        const ScriptCommand& c = commands_[next_++];
        using K = ScriptCommand::Kind;
        switch (c.kind) {
        case K::Wait:
            // At least one frame, so "wait 0" lets the scene take one step.
            waiting_ = true;
            waitUntil_ = scene_.RealTime() + std::max(c.seconds, 1e-4f);
            return status_;
        case K::Press:
            // Converted now and not while parsing, because the root's size can change during the
            // script.
            lastPointer_ = SceneDump::ReferenceToCanvas(c.point, scene_.Root().Rect().Size());
            scene_.PointerDown(lastPointer_);
            return status_;
        case K::Drag:
            lastPointer_ = SceneDump::ReferenceToCanvas(c.point, scene_.Root().Rect().Size());
            scene_.PointerMove(lastPointer_);
            return status_;
        case K::Release:
            // A release has no position of its own and lifts the pointer where the last press,
            // drag, tap or spell left it.
            scene_.PointerUp(lastPointer_);
            return status_;
        case K::Tap: {
            auto p = SceneDump::TapPoint(scene_, c.text);
            if (!p) {
                // Looked up again only to word the failure: no node at all, or one that gave no
                // tap point.
                Node* n = scene_.Find(c.text);
                return Fail(c, "tap " + c.text + ": found " + (n ? "an inactive node" : "no such node"));
            }
            lastPointer_ = *p;
            scene_.PointerDown(*p);
            pendingRelease_ = *p;
            return status_;
        }
        case K::Spell: {
            std::string error;
            auto points = SpellPoints(c, error);
            if (!points)
                return Fail(c, "spell " + c.word + " under " + c.text + ": " + error);
            // front() and begin() + 1 rely on SpellPoints never returning an empty list.
            lastPointer_ = points->front();
            scene_.PointerDown(lastPointer_);
            pendingSwipe_.assign(points->begin() + 1, points->end());
            swipeReleasePending_ = true;
            return status_;
        }
        case K::WaitFor: {
            std::string found;
            // Already fulfilled: no frame is spent and the loop goes on to the next command.
            if (Expect(c, found))
                break;
            // Points into commands_, which must keep its elements in place while the wait lasts.
            // waitUntil_ is shared with the plain wait; both return at once, so only one of them
            // is under way at a time.
            waitingFor_ = &c;
            waitUntil_ = scene_.RealTime() + c.seconds;
            return status_;
        }
        case K::Key:
            scene_.KeyPress(c.key);
            return status_;
        case K::Type:
            scene_.TextInput(c.text);
            return status_;
        case K::Screenshot: {
            std::string error;
            if (!backend_.Screenshot(scene_, c.text, &error))
                return Fail(c, "screenshot failed: " + error);
            break;
        }
        case K::Window: {
            const int w = static_cast<int>(c.point.x), h = static_cast<int>(c.point.y);
            if (!backend_.SetOutputSize(w, h))
                return Fail(c, std::string("the ") + backend_.Name() + " backend cannot change its size");
            // The scene takes the viewport the backend reports, not w and h directly.
            scene_.SetViewport(backend_.OutputViewport());
            break;
        }
        case K::Dump: {
            // Calling an empty std::function throws, so the hook is optional only through this
            // test. It runs before the scene is turned into JSON.
            if (beforeDump)
                beforeDump();
            std::string error;
            if (!LocalFile::Write(c.text, SceneDump::Json(scene_), &error))
                return Fail(c, "cannot write the dump to " + c.text + ": " + error);
            break;
        }
        case K::Expect: {
            std::string found;
            if (!Expect(c, found)) {
                // Parse never gives an expect command the Ready state, so the last case can only
                // be "inactive".
                std::string want = c.expectation == ScriptCommand::Expectation::Text
                                       ? "text " + Quote(c.expectedText)
                                   : c.expectation == ScriptCommand::Expectation::Active ? "active"
                                                                                         : "inactive";
                return Fail(c, "expected " + c.text + " " + want + ", found " + found);
            }
            break;
        }
        case K::Quit:
            return status_ = Status::Quit;
        }
    }
    // A script ending in a command that takes a frame finishes one Step later: "key enter" alone
    // gives Running, then Finished. An empty script finishes on the first call.
    return status_ = Status::Finished;
}

std::optional<std::vector<Vec2>> ScriptRunner::SpellPoints(const ScriptCommand& c, std::string& error) const {
    Node* container = scene_.Find(c.text);
    if (!container || !container->ActiveInHierarchy()) {
        error = container ? "the node is inactive" : "no such node";
        return std::nullopt;
    }
    // Every active node with a one-letter label, in tree order.
    std::vector<std::pair<Node*, std::string>> letters;
    // Depth-first walk with an explicit stack. The container itself is part of it, so its own
    // label can supply a letter.
    std::vector<Node*> stack{container};
    std::vector<Node*> order;
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // Skipping an inactive node also leaves out everything below it, as its children are never
        // pushed.
        if (!n->ActiveInHierarchy())
            continue;
        order.push_back(n);
        // Pushed in reverse so the first child is popped first: children A, B, C go on as C, B, A
        // and come off as A, B, C.
        for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it)
            stack.push_back(it->get());
    }
    // Longer labels are collected too, but cannot equal the single letters compared below. Labels
    // and word are both upper-cased, so case in the script does not matter.
    for (Node* n : order)
        if (auto t = SceneDump::TextOf(*n); t && !t->empty())
            letters.emplace_back(n, TextCase::ToUpper(*t));
    std::vector<Vec2> points;
    std::vector<bool> used(letters.size(), false);
    const std::string word = TextCase::ToUpper(c.word);
    for (std::size_t i = 0; i < word.size();) {
        std::size_t len = 1;
        // The first byte of a UTF-8 character tells its length: É is C3 89, and C3 falls in the
        // two-byte range. Without the unsigned cast such a byte could be negative and count as one
        // byte long.
        unsigned char lead = static_cast<unsigned char>(word[i]);
        if (lead >= 0xF0)
            len = 4;
        else if (lead >= 0xE0)
            len = 3;
        else if (lead >= 0xC0)
            len = 2;
        // substr stops at the end of the word, so a cut-off last character does not read past it.
        const std::string letter = word.substr(i, len);
        i += len;
        bool found = false;
        for (std::size_t k = 0; k < letters.size() && !found; ++k) {
            // A repeated letter needs as many nodes: LEVEL takes two L and two E, each time the
            // first free one in tree order.
            if (used[k] || letters[k].second != letter)
                continue;
            auto p = SceneDump::TapPoint(scene_, letters[k].first->Path());
            // A matching node with no tap point is passed over, and the search goes on to the next
            // one with that label.
            if (!p)
                continue;
            used[k] = true;
            points.push_back(*p);
            found = true;
        }
        if (!found) {
            error = "no free node labelled " + letter;
            return std::nullopt;
        }
    }
    // Parse never yields an empty word, but commands can also be handed to the constructor
    // directly; Step needs at least one point.
    if (points.empty()) {
        error = "the word is empty";
        return std::nullopt;
    }
    return points;
}

} // namespace ww
