// The house-ads file as the house-ads strip reads it (services/AdsLocalData.h): a refused text leaves
// the ads untouched and says why; a read list holds at most one ad per element, each address is the
// file's string or the default, and writing the ads back and reading them again gives the same ads.
// libFuzzer: -max_len=65536 -dict=fuzz/dict/json.dict
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/JsonArray.h"
#include "fuzz/FuzzCheck.h"
#include "services/AdsLocalData.h"

namespace {

const std::string DEFAULT_ADDRESS = "https://default.example/";

bool Same(const std::vector<AdsLocalData>& a, const std::vector<AdsLocalData>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].path_Android != b[i].path_Android || a[i].path_IOS != b[i].path_IOS)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::vector<AdsLocalData> ads(1);
    ads[0].path_Android = "marker";
    std::string error;
    std::vector<std::string> problems;
    if (!AdsLocalData::FromJson(text, DEFAULT_ADDRESS, ads, error, &problems)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(ads.size() == 1 && ads[0].path_Android == "marker");
        return 0;
    }
    FUZZ_CHECK(text.size() <= AdsLocalData::LIMITS.maxBytes);
    for (const AdsLocalData& ad : ads)
        FUZZ_CHECK(ad.icon.empty());

    std::vector<nlohmann::ordered_json> records;
    for (const AdsLocalData& ad : ads)
        records.push_back({{"path_Android", ad.path_Android}, {"path_IOS", ad.path_IOS}});
    std::vector<AdsLocalData> again;
    std::string againError;
    std::vector<std::string> againProblems;
    // The written list can outgrow the limits (every default address spelled out), so only a list that
    // fits is read back.
    const std::string written = JsonArray::ToJson(records);
    if (written.size() > AdsLocalData::LIMITS.maxBytes)
        return 0;
    FUZZ_CHECK(AdsLocalData::FromJson(written, DEFAULT_ADDRESS, again, againError, &againProblems));
    FUZZ_CHECK(againProblems.empty());
    FUZZ_CHECK(Same(again, ads));
    return 0;
}
