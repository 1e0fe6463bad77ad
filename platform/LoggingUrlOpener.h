#pragma once

#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace ww {

// The URL opener of headless runs: a run without a window never starts another program (a browser
// opened by an automation script would outlive the run and reach the network), so an address that
// would be opened is checked as the system opener checks it and written to the log instead.
class LoggingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url, std::string* error) override;
    const std::vector<std::string>& Logged() const { return logged; }

private:
    std::vector<std::string> logged;
};

} // namespace ww
