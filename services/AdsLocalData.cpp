/*
 * Turns the house-ads text into a list of ads, with the shared list reader enforcing the limits
 * and this code checking each element. Faults inside single elements are reported as problems and
 * do not fail the read.
 */
#include "services/AdsLocalData.h"

#include <nlohmann/json.hpp>

#include "core/JsonArray.h"

bool AdsLocalData::FromJson(const std::string& text, const std::string& defaultAddress,
                            std::vector<AdsLocalData>& out, std::string& error,
                            std::vector<std::string>* problems) {
    std::vector<nlohmann::ordered_json> records;
    if (!JsonArray::FromJson(text, records, &error, LIMITS))
        return false;
    // Filled apart from out, which is replaced only once the whole list has been read.
    std::vector<AdsLocalData> ads;
    ads.reserve(records.size());
    auto problem = [problems](std::string line) {
        if (problems)
            problems->push_back(std::move(line));
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        if (!r.is_object()) {
            // The number is the place in the file, not in the result: if element 1 of three is
            // dropped, element 2 becomes the second ad.
            problem("ad " + std::to_string(i) + " is not an object; it is dropped");
            continue;
        }
        AdsLocalData ad;
        auto address = [&](const char* name, std::string& field) {
            field = defaultAddress;
            auto it = r.find(name);
            if (it == r.end())
                return;
            if (it->is_string())
                field = it->get<std::string>();
            else
                problem("ad " + std::to_string(i) + ": " + name +
                        " is not a string; the default address is used");
        };
        address("path_Android", ad.path_Android);
        address("path_IOS", ad.path_IOS);
        ads.push_back(std::move(ad));
    }
    out = std::move(ads);
    return true;
}
