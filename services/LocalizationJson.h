#pragma once
// The packaged language table: one group of keyed texts per language, in language-index order. Plain
// data with its JSON form ({"localizationGroups": [{"localizationName", "localizationDatas": [{"key",
// "localization", "index"}]}]}). Reading never throws: a text that is not such a table is answered
// with a message and leaves the output untouched.
//
// Limits (JsonLimits): MAX_FILE_BYTES 4 MiB, 200,000 values, 16 members per object. The packaged
// table is 79 KB of about 2,700 values (four languages of 167 texts), 5 deep.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/JsonLimits.h"

struct LocalizationData {
    std::string key;
    std::string localization;
    int index = 0;
    bool operator==(const LocalizationData&) const = default;
};

struct LocalizationGroup {
    std::string localizationName;
    std::vector<LocalizationData> localizationDatas;
    bool operator==(const LocalizationGroup&) const = default;
};

struct LocalizationJson {
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{4} << 20;
    static constexpr ww::JsonLimits LIMITS{
        .maxBytes = MAX_FILE_BYTES, .maxValues = 200'000, .maxMembers = 16};

    std::vector<LocalizationGroup> localizationGroups;
    // The same groups with the same entries, in the same order.
    bool operator==(const LocalizationJson&) const = default;

    // Fills `out` from the text; false with a message in `error` when the text is no language table.
    static bool FromJson(const std::string& text, LocalizationJson& out, std::string& error);
    // The two ways FromJson reads (tests and the fuzz target compare them): the plain form of the
    // packaged table read straight into the table (false, leaving `out` untouched, for anything else),
    // and the document built whole and then checked, which says what is wrong.
    static bool ReadPlainForm(const std::string& text, LocalizationJson& out);
    static bool FromDocument(const std::string& text, LocalizationJson& out, std::string& error);
    std::string ToJson() const;
};
