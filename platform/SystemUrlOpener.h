#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/UrlOpener.h"

namespace ww {

// Opens addresses with the desktop's opener (`xdg-open`), started directly with an argument vector so
// that no character of the address is ever read by a shell. It does not wait for the browser; children
// that have ended are collected without blocking at the next Open or ReapFinished.
class SystemUrlOpener : public UrlOpener {
public:
    // `program` is found on PATH unless it contains a slash.
    explicit SystemUrlOpener(std::string program = "xdg-open");
    ~SystemUrlOpener() override;

    bool Open(const std::string& url, std::string* error) override;
    // Collects children that have ended; never blocks.
    void ReapFinished();
    std::size_t RunningChildren() const { return children.size(); }

private:
    std::string program;
    std::vector<pid_t> children;
};

} // namespace ww
