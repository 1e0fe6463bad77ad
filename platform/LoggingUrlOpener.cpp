/*
 * Runs the address check, then logs and records the address instead of opening it; a refused one
 * returns its reason and is not recorded.
 */
#include "platform/LoggingUrlOpener.h"

#include "platform/HttpUrl.h"
#include "platform/Log.h"

namespace ww {

bool LoggingUrlOpener::Open(const std::string& url, std::string* error) {
    std::string why;
    if (!HttpUrl::IsAllowed(url, &why)) {
        Log::Warn("url not opened: " + why);
        if (error)
            *error = why;
        return false;
    }
    Log::Info("url not opened in a headless run: " + url);
    logged.push_back(url);
    return true;
}

} // namespace ww
