#pragma once

#include <string>

namespace ww {

// Opens a web page in the player's browser (the rate-us link, say). Only absolute http and https
// addresses are accepted (see HttpUrl); anything else is refused with a reason. It must never block
// the frame or go through a shell.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url, std::string* error) = 0;
};

} // namespace ww
