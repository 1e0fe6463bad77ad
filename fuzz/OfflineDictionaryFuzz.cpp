// The packaged offline dictionary (services/OfflineDictionary.h) read from any bytes, as a damaged
// or foreign file would be: opening either refuses it with a message naming it or gives a dictionary
// whose every lookup either finds numbered meanings or nothing, a broken entry naming the file; no
// read strays outside the bytes. The first bytes choose the word looked up, the rest is the file.
// libFuzzer: -max_len=65536
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "services/OfflineDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::Text(data, size);
    const auto cut = input.find('\n');
    const std::string word = cut == std::string::npos ? std::string() : input.substr(0, cut);
    std::string bytes = cut == std::string::npos ? input : input.substr(cut + 1);
    std::string error;
    auto dictionary = OfflineDictionary::FromBytes(std::move(bytes), "fuzz.dict", &error);
    if (!dictionary) {
        FUZZ_CHECK(error.find("fuzz.dict") != std::string::npos);
        return 0;
    }
    for (const std::string& w : {word, std::string("CAT"), std::string("A")}) {
        const auto lookup = dictionary->Find(w);
        FUZZ_CHECK(lookup.found == !lookup.meanings.empty());
        FUZZ_CHECK(lookup.error.empty() || lookup.error.find("fuzz.dict") != std::string::npos);
        FUZZ_CHECK(lookup.meanings.size() <= OfflineDictionary::MAX_MEANINGS);
        int position = 0;
        for (const auto& m : lookup.meanings) {
            FUZZ_CHECK(m.position == ++position);
            FUZZ_CHECK(!m.text.empty() && m.partOfSpeech.front() == '(');
        }
    }
    return 0;
}
