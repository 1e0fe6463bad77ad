// The online dictionary's answer for a word (services/DictionaryResponse.h), read as the game reads
// every answer: a body beyond the limits or that is not a list of definitions is refused with a reason
// and gives none; otherwise the definitions are numbered from 1, at most MAX_DEFINITIONS, each with its
// part of speech in parentheses, no cross-reference tag left in its text and no negative status.
// libFuzzer: -max_len=65536 -dict=fuzz/dict/json.dict
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "services/DictionaryResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = DictionaryResponse::Parse(fuzz::Text(data, size));
    if (!result.Ok()) {
        FUZZ_CHECK(result.definitions.empty());
        return 0;
    }
    FUZZ_CHECK(result.definitions.size() <= DictionaryResponse::MAX_DEFINITIONS);
    int position = 0;
    for (const auto& d : result.definitions) {
        FUZZ_CHECK(d.position == ++position);
        FUZZ_CHECK(d.statusCode >= 0);
        FUZZ_CHECK(d.partOfSpeech.size() >= 2 && d.partOfSpeech.front() == '(' &&
                   d.partOfSpeech.back() == ')');
        FUZZ_CHECK(d.text.find("<xref>") == std::string::npos && d.text.find("</xref>") == std::string::npos);
        FUZZ_CHECK(d.text.size() <= DictionaryResponse::MAX_TEXT_BYTES);
    }
    return 0;
}
