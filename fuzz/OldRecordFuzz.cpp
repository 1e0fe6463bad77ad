// The previous version's saved record and calendar day record (services/TransferOldData.h), read as the
// first start of this version reads them: a text beyond the limits or that is not an object carries
// nothing over and says why; otherwise every member of the wrong kind keeps its default with a reason,
// and no amount, count or level carried over is below zero. A day record's level is −1 or a level id.
// libFuzzer: -max_len=65536 -dict=fuzz/dict/json.dict
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "services/TransferOldData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const auto record = TransferOldData::DecodeRecord(text);
    if (!record.readable) {
        FUZZ_CHECK(!record.problems.empty());
    } else {
        const auto& d = record.data;
        for (int n : {d.gold, d.piggyBankGold, d.boosterHint, d.boosterShuffle, d.boosterMagicWand,
                      d.boosterMagnifier, d.countSpin})
            FUZZ_CHECK(n >= 0);
        for (int level : d.lastLevelLanguage)
            FUZZ_CHECK(level >= 0);
        FUZZ_CHECK(text.size() <= TransferOldData::LIMITS.maxBytes);
    }
    if (const auto day = TransferOldData::DecodeDay(text)) {
        FUZZ_CHECK(day->levelIndex >= -1);
        FUZZ_CHECK(text.size() <= TransferOldData::DAY_LIMITS.maxBytes);
    }
    return 0;
}
