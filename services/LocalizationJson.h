#pragma once
// The packaged language table: one group of keyed texts per language, in language-index order. Plain
// data with its JSON form ({"localizationGroups": [{"localizationName", "localizationDatas": [{"key",
// "localization", "index"}]}]}). Reading never throws: a text that is not such a table is answered
// with a message and leaves the output untouched.
#include <string>
#include <vector>

struct LocalizationData {
    std::string key;
    std::string localization;
    int index = 0;
};

struct LocalizationGroup {
    std::string localizationName;
    std::vector<LocalizationData> localizationDatas;
};

struct LocalizationJson {
    std::vector<LocalizationGroup> localizationGroups;

    // Fills `out` from the text; false with a message in `error` when the text is no language table.
    static bool FromJson(const std::string& text, LocalizationJson& out, std::string& error);
    std::string ToJson() const;
};
