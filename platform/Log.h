#pragma once

#include <functional>
#include <string_view>

namespace ww {

enum class LogLevel { Info, Warn, Error };

// Diagnostic log of the whole program. Off by default: the running game prints nothing unless
// `--log` switched it on. A sink, when set, receives every line whatever the switch says, so tests
// can check what was reported without printing. It must never throw or be used to show anything to
// the player.
class Log {
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();

    static void Info(std::string_view text);
    static void Warn(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // An empty function removes the sink.
    static void SetSink(std::function<void(LogLevel, std::string_view)> sink);
};

} // namespace ww
