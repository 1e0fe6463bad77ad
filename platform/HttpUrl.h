#pragma once

#include <string>

namespace ww {

// The one check of web addresses that the engine hands to outside programs or libraries: an absolute
// http:// or https:// URL with a host, and no spaces or control characters that could split or bend
// it. It does not judge whether the address is reachable or sensible.
class HttpUrl {
public:
    static bool IsAllowed(const std::string& url, std::string* error = nullptr);
};

} // namespace ww
