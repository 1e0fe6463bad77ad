// The check of web addresses handed to libcurl and to the system's URL opener (platform/HttpUrl.h).
// The input is one address, and, split at its first line feed, a redirect from one to the other. An
// allowed address has a scheme of http or https, a host and no byte that could split it; a redirect
// is allowed only to an allowed address, never from https down to http.
// libFuzzer: -max_len=4096
#include <cctype>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "platform/HttpUrl.h"

using ww::HttpUrl;

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

void CheckAddress(const std::string& url) {
    std::string error;
    if (!HttpUrl::IsAllowed(url, &error)) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    const bool https = StartsWithNoCase(url, "https://");
    FUZZ_CHECK(https || StartsWithNoCase(url, "http://"));
    const std::size_t host = https ? 8 : 7;
    FUZZ_CHECK(url.size() > host && url[host] != '/' && url[host] != '?' && url[host] != '#');
    for (const char c : url)
        FUZZ_CHECK(static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) != 0x7F);
    FUZZ_CHECK(std::string(HttpUrl::RedirectSchemes(url)) == (https ? "https" : "http,https"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::Text(data, size);
    CheckAddress(input);
    const auto split = input.find('\n');
    if (split == std::string::npos)
        return 0;
    const std::string from = input.substr(0, split), to = input.substr(split + 1);
    CheckAddress(from);
    CheckAddress(to);
    std::string error;
    if (HttpUrl::IsAllowedRedirect(from, to, &error)) {
        FUZZ_CHECK(HttpUrl::IsAllowed(to));
        FUZZ_CHECK(!StartsWithNoCase(from, "https://") || StartsWithNoCase(to, "https://"));
    } else {
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
