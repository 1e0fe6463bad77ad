#pragma once
// One row of the house-ads strip: the ad's icon and where it leads; a press opens the ad's address
// through the platform's URL opener (which takes only http and https addresses and never a shell). It
// keeps the address it was bound to, not the ad itself, and opens nothing while it is in the pool.
#include <string>

#include "platform/Event.h"
#include "services/AdsLocalData.h"
#include "ui/ExpandableListItem.h"

namespace ww {
class Button;
class Image;
class Text;
} // namespace ww

class AdsLocalItem : public ScrollRectFrameWork::ExpandableListItem<AdsLocalData> {
public:
    ww::Image* icon = nullptr;    // shows the ad's image
    ww::Text* address = nullptr;  // the address's host, optional
    ww::Button* button = nullptr; // the row's button; its presses open the address

    void Setup(AdsLocalData& data, bool isExpanded) override;
    void Removed() override;
    // Opens the bound ad's address (path_Android); a refused address writes a diagnostic line.
    void OnEventClicked();
    const std::string& Address() const { return url; }

    // "https://games.example.com/app?x" -> "games.example.com": what the row writes under the icon.
    static std::string HostOf(const std::string& url);

protected:
    void OnCreated() override;

private:
    std::string url;
    ww::Connection clicked;
};
