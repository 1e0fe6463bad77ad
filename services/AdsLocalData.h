#pragma once
// One house ad (an app of ours shown in the house-ads strip) and the reader of the packaged house-ads
// file: a list in the game's list wrapper ({"private_ad": [...]}) of objects with the address opened
// on a press ("path_Android") and the address for the other mobile platform ("path_IOS", kept but not
// used here). An address that is missing, or not a string, is the caller's default address; an element
// that is no object is dropped. The reader keeps the file within LIMITS and never throws; whether an
// address may be opened is the URL opener's concern (http and https only).
//
// LIMITS: the file lists a handful of ads (the strip shows a few icons). 256 KiB, 20,000 values and 16
// members per object leave room for some thousand ads, far more than any strip shows, and keep a
// damaged file cheap to refuse.
#include <string>
#include <vector>

#include "platform/JsonLimits.h"

struct AdsLocalData {
    std::string path_Android;
    std::string path_IOS;
    std::string icon; // sprite of the ad's image, assigned at load (not part of the file)

    static constexpr ww::JsonLimits LIMITS{
        .maxBytes = std::size_t{256} << 10, .maxValues = 20'000, .maxMembers = 16};

    // Reads the ads of a house-ads text in file order. False, with the reason in `error`, when the text
    // is no such list (out is then untouched); `problems` (when given) gets one line per element or
    // member that was dropped or defaulted.
    static bool FromJson(const std::string& text, const std::string& defaultAddress,
                         std::vector<AdsLocalData>& out, std::string& error,
                         std::vector<std::string>* problems = nullptr);
};
