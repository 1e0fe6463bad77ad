#pragma once
// Collects what the game writes to its diagnostic log while a test runs, so the test can ask whether a
// line was written (and at which level) without anything being printed. It installs the log's sink
// when made and removes it when destroyed or stopped; the sink that was there before is not put back.
// The sink is global: only one capture may live at a time; a second one fails the test and captures
// nothing. Read the lines only while no other thread is logging.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

class LogCapture {
public:
    LogCapture() {
        // The first capture keeps the sink: taking it over would leave the sink pointing at this one
        // once it is gone.
        if (active) {
            ADD_FAILURE() << "a second LogCapture was made while another one is still capturing";
            return;
        }
        active = this;
        ww::Log::SetSink([this](ww::LogLevel level, std::string_view text) {
            levels.push_back(level);
            lines.emplace_back(text);
        });
    }
    ~LogCapture() { Stop(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Ends the capture early, for a test that checks only what one step wrote; the lines stay.
    void Stop() {
        if (active != this)
            return;
        ww::Log::SetSink({});
        active = nullptr;
    }

    void Clear() {
        lines.clear();
        levels.clear();
    }

    const std::vector<std::string>& Lines() const { return lines; }

    bool Has(std::string_view part) const { return Count(part) > 0; }
    bool Has(ww::LogLevel level, std::string_view part) const { return Count(level, part) > 0; }

    int Count(std::string_view part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }
    int Count(ww::LogLevel level, std::string_view part) const {
        int count = 0;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (levels[i] == level && lines[i].find(part) != std::string::npos)
                ++count;
        return count;
    }

private:
    inline static LogCapture* active = nullptr;
    std::vector<std::string> lines;
    std::vector<ww::LogLevel> levels;
};
