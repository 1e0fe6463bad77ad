#pragma once

#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace ww {

// The URL opener of tests: checks addresses as the real one does and records the accepted ones
// instead of starting a browser.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url, std::string* error) override;
    const std::vector<std::string>& Opened() const { return opened; }

private:
    std::vector<std::string> opened;
};

} // namespace ww
