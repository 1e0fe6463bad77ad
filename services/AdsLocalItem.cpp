/*
 * Shows one house ad in a row of the strip and opens its address on a press. Setup may be called
 * again with other data, so the row keeps its own copy of the address for the click handler.
 */
#include "services/AdsLocalItem.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/UrlOpener.h"

void AdsLocalItem::OnCreated() {
    if (!button)
        button = GetNode().GetComponent<ww::Button>();
    if (button)
        clicked = button->onClick.Subscribe([this] { OnEventClicked(); });
}

void AdsLocalItem::Setup(AdsLocalData& data, bool) {
    url = data.path_Android;
    if (icon)
        icon->sprite = data.icon;
    if (address)
        address->text = HostOf(url);
}

void AdsLocalItem::Removed() {
    // An empty address makes OnEventClicked return at once, so a row taken out of the list no
    // longer opens its former ad.
    url.clear();
}

void AdsLocalItem::OnEventClicked() {
    if (url.empty())
        return;
    ww::UrlOpener* urls = GetServices().urls;
    if (!urls) {
        ww::Log::Warn("[AdsLocalItem] No URL opener: the house ad " + url + " is not opened");
        return;
    }
    std::string error;
    if (!urls->Open(url, &error))
        ww::Log::Warn("[AdsLocalItem] The house ad's address cannot be opened: " + error);
}

// The path is cut off before the search for '@', so an '@' in a path or query is not taken for the
// end of a user name. A port stays in the result, and text without a scheme is handled the same
// way.
std::string AdsLocalItem::HostOf(const std::string& url) {
    std::string rest = url;
    if (const auto scheme = rest.find("://"); scheme != std::string::npos)
        rest = rest.substr(scheme + 3);
    if (const auto end = rest.find_first_of("/?#"); end != std::string::npos)
        rest = rest.substr(0, end);
    if (const auto at = rest.rfind('@'); at != std::string::npos)
        rest = rest.substr(at + 1);
    return rest;
}
