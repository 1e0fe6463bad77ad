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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    LocalizationJson table;
    table.localizationGroups.push_back({"marker", {{"key", "text", 7}}});
    const LocalizationJson untouched = table;
    std::string error;
    if (!LocalizationJson::FromJson(text, table, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(table == untouched);
        return 0;
    }
    LocalizationJson again;
    FUZZ_CHECK(LocalizationJson::FromJson(table.ToJson(), again, error));
    FUZZ_CHECK(again == table);
    LocalizationJson plain, document;
    if (LocalizationJson::ReadPlainForm(text, plain)) {
        FUZZ_CHECK(LocalizationJson::FromDocument(text, document, error));
        FUZZ_CHECK(plain == document);
    }
    return 0;
}
