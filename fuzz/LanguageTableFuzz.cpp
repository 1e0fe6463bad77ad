// The packaged language table, localization.json (services/LocalizationJson.h). A text that is no
// table leaves the output untouched and says why; a table that was read is written and read back as
// the same table. Whatever the plain form's direct reading takes, reading the whole document takes
// too, as the same table.
// The table may be 4 MiB; the inputs stay far below, so the written table, a few times longer than
// the shortest text that gives it, stays inside the limits too.
// libFuzzer: -max_len=65536 -dict=fuzz/dict/json.dict
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "services/LocalizationJson.h"

namespace {

bool Same(const LocalizationJson& a, const LocalizationJson& b) {
    if (a.localizationGroups.size() != b.localizationGroups.size())
        return false;
    for (std::size_t g = 0; g < a.localizationGroups.size(); ++g) {
        const auto& ga = a.localizationGroups[g];
        const auto& gb = b.localizationGroups[g];
        if (ga.localizationName != gb.localizationName ||
            ga.localizationDatas.size() != gb.localizationDatas.size())
            return false;
        for (std::size_t i = 0; i < ga.localizationDatas.size(); ++i) {
            const auto& da = ga.localizationDatas[i];
            const auto& db = gb.localizationDatas[i];
            if (da.key != db.key || da.localization != db.localization || da.index != db.index)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    LocalizationJson table;
    table.localizationGroups.push_back({"marker", {{"key", "text", 7}}});
    const LocalizationJson untouched = table;
    std::string error;
    if (!LocalizationJson::FromJson(text, table, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(Same(table, untouched));
        return 0;
    }
    LocalizationJson again;
    FUZZ_CHECK(LocalizationJson::FromJson(table.ToJson(), again, error));
    FUZZ_CHECK(Same(again, table));
    LocalizationJson plain, document;
    if (LocalizationJson::ReadPlainForm(text, plain)) {
        FUZZ_CHECK(LocalizationJson::FromDocument(text, document, error));
        FUZZ_CHECK(Same(plain, document));
    }
    return 0;
}
