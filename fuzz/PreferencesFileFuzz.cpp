// The preferences file, prefs.json (platform/FilePreferenceStore.h): the text as Open reads it, with
// no file involved. Whatever the text, a key holds a string or an int, never both, and a text that
// is not the store's yields no key and says why.
// The store reads files up to 128 MiB; the fuzzer's inputs stay far below (the limits themselves are
// unit-tested), at a length that holds a real file with a record of a few hundred entries.
// libFuzzer: -max_len=65536 -dict=fuzz/dict/json.dict
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "platform/FilePreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ww::FilePreferenceStore::Contents contents = ww::FilePreferenceStore::Decode(text);
    const auto& strings = contents.values.Strings();
    const auto& ints = contents.values.Ints();
    if (!contents.readable) {
        FUZZ_CHECK(strings.empty() && ints.empty());
        FUZZ_CHECK(!contents.problems.empty());
        return 0;
    }
    for (const auto& [key, value] : strings) {
        FUZZ_CHECK(!ints.contains(key));
        FUZZ_CHECK(contents.values.GetString(key, "?") == value);
    }
    for (const auto& [key, value] : ints)
        FUZZ_CHECK(contents.values.GetInt(key, value == 0 ? 1 : 0) == value);
    return 0;
}
