#pragma once
// The house-ads strip: a list of icons of our other apps, read from the packaged house-ads file and the
// packaged house-ad images, shown exactly while the popup on top of the stack asks for it (its
// showAdsLocal flag) and hidden otherwise. The feature works only for players whose save has
// "adsLocalFeature" set (the old-save migration sets it); 0.04 s after start it reads the flag, and
// without it the strip never shows. It is a plain scene component, not a popup: it never enters the
// popup stack and never changes it.
//
// Loading, once, when created: the file (adsLocalAsset, a path in the data folder) is read within
// AdsLocalData::LIMITS. An empty file writes "File Json Ads Local Is Empty", a missing or unreadable one
// a line naming the file; either way the strip stays hidden and nothing else changes. The image names
// (adsImages: the names of the images, integers by contract) are sorted by their value, ascending; a
// name that is not an integer cannot be placed and is skipped with a log line. Ad i gets image i, and
// ads beyond the images are dropped with a log line. With no ad left the strip stays hidden.
#include <memory>
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "services/AdsLocalData.h"
#include "ui/ExpandableListHandler.h"

namespace ww {
class Node;
class ScrollRect;
} // namespace ww

class AdsLocalPopup : public MonoHandler {
public:
    static constexpr float START_DELAY = 0.04f;
    static constexpr const char* FEATURE_KEY = "adsLocalFeature";
    static constexpr const char* EMPTY_ERROR = "File Json Ads Local Is Empty";
    static constexpr const char* PACKAGED_FILE = "adslocal.json";

    // Configuration.
    std::string adsLocalAsset = PACKAGED_FILE;               // the house-ads file, in the data folder
    std::string defaultAddress = "https://www.example.com/"; // an ad's address the file leaves out
    std::vector<std::string> adsImages;                      // the images' names, in any order
    std::string iconSpritePrefix = "adslocal_";              // image "3" is the sprite "adslocal_3"
    ww::ScrollRect* scrollRect = nullptr;
    ww::Node* adsContainer = nullptr; // the scrolled content of the list
    ScrollRectFrameWork::ListItemTemplate<AdsLocalData> itemTemplate;
    ww::Node* container = nullptr; // the strip's root
    float expandAnimDuration = 0.5f;

    const std::vector<AdsLocalData>& AdsLocalDatas() const { return adsLocalDatas; }
    // The image names in the order the ads take them.
    const std::vector<std::string>& AdsIcons() const { return adsIcons; }
    bool IsFeatureOn() const { return featureOn; }
    bool IsShown() const { return shown; }
    // nullptr when nothing was loaded.
    ScrollRectFrameWork::ExpandableListHandler<AdsLocalData>* List() const { return list.get(); }

    // The names that are integers, sorted by their value ascending (a selection sort); every other
    // name is left out with a log line.
    static std::vector<std::string> SortIcons(const std::vector<std::string>& names);

protected:
    void OnCreated() override;
    void Start() override;
    void Update(float dt) override;

private:
    ww::Routine StartUp();
    void LoadAds();
    void ShowStrip();
    void HideStrip();

    std::vector<AdsLocalData> adsLocalDatas;
    std::vector<std::string> adsIcons;
    std::unique_ptr<ScrollRectFrameWork::ExpandableListHandler<AdsLocalData>> list;
    bool featureOn = false;
    bool shown = false;
};
