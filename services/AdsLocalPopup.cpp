/*
 * Turns the house-ads text and the image names into a scrolling list, then switches the strip's
 * root node on and off. All loading happens at creation, so whether a list exists is settled
 * before the first Update. A delayed routine later reads the feature flag, and until then Update
 * returns at once. From then on Update compares what the popup manager asks for with shown, and
 * acts only when the two differ.
 */
#include "services/AdsLocalPopup.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "core/DataManager.h"
#include "platform/DataFiles.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"
#include "platform/Services.h"
#include "ui/PopupManager.h"

namespace {

// A name counts only when the whole of it is a number: "12" gives 12 and "-3" gives -3, while
// "+3", " 3", "3a" and a value beyond 64 bits give nothing.
std::optional<std::int64_t> IntegerName(const std::string& name) {
    std::int64_t value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (name.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

// Sorting by the parsed number puts "9" before "10", which comparing the strings would reverse.
// The original spelling is what comes back, so "03" stays "03" in the sprite name.
std::vector<std::string> AdsLocalPopup::SortIcons(const std::vector<std::string>& names) {
    std::vector<std::pair<std::int64_t, std::string>> icons;
    for (const std::string& name : names) {
        if (auto value = IntegerName(name))
            icons.emplace_back(*value, name);
        else
            ww::Log::Warn("[AdsLocalPopup] The house-ad image \"" + name +
                          "\" is not named by an integer; it is skipped");
    }
    // With 10, 2, 7 the first pass gives 2, 10, 7 and the second 2, 7, 10. Names of equal value,
    // such as "3" and "03", may change their relative order.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        std::size_t smallest = i;
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            if (icons[j].first < icons[smallest].first)
                smallest = j;
        std::swap(icons[i], icons[smallest]);
    }
    std::vector<std::string> sorted;
    sorted.reserve(icons.size());
    for (auto& icon : icons)
        sorted.push_back(std::move(icon.second));
    return sorted;
}

void AdsLocalPopup::OnCreated() {
    LoadAds();
    // Runs whatever LoadAds managed, so the container and shown agree before the first Update.
    HideStrip();
}

void AdsLocalPopup::LoadAds() {
    const ww::DataFiles* files = GetServices().files;
    std::string error;
    std::optional<std::string> text;
    if (files)
        text = files->ReadText(adsLocalAsset, AdsLocalData::LIMITS.maxBytes, &error);
    if (!text) {
        ww::Log::Error("[AdsLocalPopup] The house-ads file " + adsLocalAsset + " cannot be read" +
                       (error.empty() ? std::string(": it is missing") : ": " + error) + "; no house ads");
        return;
    }
    if (text->empty()) {
        ww::Log::Error(std::string(EMPTY_ERROR) + ": " + adsLocalAsset);
        return;
    }
    // Done before the parse, so AdsIcons() is filled even when the file's content is refused.
    adsIcons = SortIcons(adsImages);
    std::vector<AdsLocalData> ads;
    std::vector<std::string> problems;
    if (!AdsLocalData::FromJson(*text, defaultAddress, ads, error, &problems)) {
        ww::Log::Error("[AdsLocalPopup] The house-ads file " + adsLocalAsset +
                       " is not a list of house ads (" + error + "); no house ads");
        return;
    }
    for (const std::string& p : problems)
        ww::Log::Warn("[AdsLocalPopup] " + adsLocalAsset + ": " + p);
    // Five ads with three images lose the last two. After this cut adsIcons[i] is in range for
    // every ad; surplus images simply go unused.
    if (ads.size() > adsIcons.size()) {
        ww::Log::Warn("[AdsLocalPopup] " + adsLocalAsset + " lists " + std::to_string(ads.size()) +
                      " house ads for " + std::to_string(adsIcons.size()) + " images; the last " +
                      std::to_string(ads.size() - adsIcons.size()) + " are dropped");
        ads.resize(adsIcons.size());
    }
    for (std::size_t i = 0; i < ads.size(); ++i)
        ads[i].icon = iconSpritePrefix + adsIcons[i];
    adsLocalDatas = std::move(ads);
    // The ads are kept even when a scene reference is missing, so AdsLocalDatas() can be filled
    // while List() is null.
    if (adsLocalDatas.empty() || !adsContainer || !scrollRect || !itemTemplate.create)
        return;
    list = std::make_unique<ScrollRectFrameWork::ExpandableListHandler<AdsLocalData>>(
        adsLocalDatas, itemTemplate, *adsContainer, *scrollRect, expandAnimDuration);
    list->Setup(); // also puts the list at its top
}

void AdsLocalPopup::Start() {
    StartRoutine(StartUp());
}

ww::Routine AdsLocalPopup::StartUp() {
    co_await ww::Wait(START_DELAY);
    auto* store = DataManager::Instance();
    // Read once: a flag saved later does not switch the strip on until this component starts
    // again.
    featureOn = store && store->GetBool(FEATURE_KEY, false);
}

void AdsLocalPopup::Update(float) {
    if (!featureOn)
        return;
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    // Without a popup manager or a list the strip counts as not wanted, so one already showing is
    // hidden.
    const bool wanted = popups && popups->ShowAdsLocal() && list;
    if (wanted && !shown)
        ShowStrip();
    else if (!wanted && shown)
        HideStrip();
}

void AdsLocalPopup::ShowStrip() {
    shown = true;
    if (list)
        list->Reset();
    if (container)
        container->SetActive(true);
    if (list)
        list->Refresh();
}

void AdsLocalPopup::HideStrip() {
    shown = false;
    if (container)
        container->SetActive(false);
}
