/*
 * Passes the address to HttpUrl::IsAllowed; a refused one returns false and leaves the list
 * unchanged.
 */
#include "support/RecordingUrlOpener.h"

#include "platform/HttpUrl.h"

namespace ww {

bool RecordingUrlOpener::Open(const std::string& url, std::string* error) {
    if (!HttpUrl::IsAllowed(url, error)) {
        return false;
    }
    opened.push_back(url);
    return true;
}

} // namespace ww
