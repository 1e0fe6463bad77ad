#pragma once

#include <string>

namespace ww {

// The one check of web addresses that the engine hands to outside programs or libraries: an absolute
// http:// or https:// URL with a host, and no spaces or control characters that could split or bend
// it. It does not judge whether the address is reachable or sensible.
class HttpUrl {
public:
    static bool IsAllowed(const std::string& url, std::string* error = nullptr);

    // Redirects: an https request never goes on over plain http, where anyone on the way could read
    // or change the answer; a plain http request may move to https. Both ends must be allowed addresses.
    static bool IsAllowedRedirect(const std::string& from, const std::string& to, std::string* error = nullptr);
    // The same rule as libcurl's list of the schemes a redirect of a request to `url` may use.
    static const char* RedirectSchemes(const std::string& url);
};

} // namespace ww
