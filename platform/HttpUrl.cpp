/*
 * Decides which addresses may be requested and where a redirect may lead. IsAllowed checks the
 * scheme, the characters and the start of the host. IsAllowedRedirect applies it to the new
 * address and then refuses a step down from https, a rule RedirectSchemes expresses as a list of
 * schemes.
 */
#include "platform/HttpUrl.h"

#include <cctype>

namespace ww {

namespace {
bool IsHttps(const std::string& url) {
    static constexpr char PREFIX[] = "https://";
    if (url.size() < sizeof PREFIX - 1)
        return false;
    // sizeof counts the terminating zero, so the loop stops one short and compares 8 characters.
    for (std::size_t i = 0; i + 1 < sizeof PREFIX; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != PREFIX[i])
            return false;
    return true;
}
} // namespace

bool HttpUrl::IsAllowed(const std::string& url, std::string* error) {
    auto refuse = [&](const char* why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    std::string lower;
    for (std::size_t i = 0; i < url.size() && i < 8; ++i) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    }
    std::size_t hostStart = 0;
    if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else {
        return refuse("only http:// and https:// addresses are allowed");
    }
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) {
            return refuse("the address contains spaces or control characters");
        }
    }
    // One of these characters in first place means the path, query or fragment starts where the
    // host should.
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') {
        return refuse("the address has no host");
    }
    return true;
}

bool HttpUrl::IsAllowedRedirect(const std::string& from, const std::string& to, std::string* error) {
    if (!IsAllowed(to, error))
        return false;
    if (IsHttps(from) && !IsHttps(to)) {
        if (error)
            *error = "a redirect from https to plain http was refused";
        return false;
    }
    return true;
}

const char* HttpUrl::RedirectSchemes(const std::string& url) {
    return IsHttps(url) ? "https" : "http,https";
}

} // namespace ww
