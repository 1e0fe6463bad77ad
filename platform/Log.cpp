/*
 * Sends each line to an optional sink and, when switched on, to stderr. Info, Warn and Error all
 * go through Write, which holds one mutex for both outputs; SetSink takes the same mutex, so a
 * sink is not replaced while it runs.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace ww {
namespace {

std::atomic<bool> enabledFlag{false};

// The mutex keeps lines whole when a helper thread (a test server, say) logs at the same time.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers must hold SinkMutex while they use the reference. Being local, the static is ready even
// for code that logs during static initialization.
std::function<void(LogLevel, std::string_view)>& SinkSlot() {
    static std::function<void(LogLevel, std::string_view)> sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "[info] ";
    case LogLevel::Warn:
        return "[warn] ";
    case LogLevel::Error:
        return "[error] ";
    }
    return "";
}

} // namespace

void Log::SetEnabled(bool enabled) {
    enabledFlag = enabled;
}

bool Log::Enabled() {
    return enabledFlag;
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Log::Warn(std::string_view text) {
    Write(LogLevel::Warn, text);
}

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    // The sink runs under the lock, which is not recursive, so it must not log or call SetSink
    // itself.
    if (SinkSlot()) {
        SinkSlot()(level, text);
    }
    if (enabledFlag) {
        // A string_view need not end in a zero byte, so the length is passed along.
        std::fprintf(stderr, "wordwheel %s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::SetSink(std::function<void(LogLevel, std::string_view)> sink) {
    std::lock_guard<std::mutex> lock(SinkMutex());
    SinkSlot() = std::move(sink);
}

} // namespace ww
