// The bot's saved solving times, the list text under "userFoundWord" (versus/BotAI.h), read with the
// bot's capacity of 20. A text it cannot read says why and gives no time; one it reads gives at most
// 20 times, each above 0 and at most 600 s, and those times written and read again are the same and
// need no repair.
// Its limit is 64 KiB: the inputs may be a little longer, so that the limit is crossed too.
// libFuzzer: -max_len=66000 -dict=fuzz/dict/json.dict
#include <cstdint>
#include <string>

#include "core/JsonArray.h"
#include "fuzz/FuzzCheck.h"
#include "versus/BotAI.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    constexpr int CAPACITY = 20;
    const BotAI::SavedTimes read = BotAI::DecodeTimes(text, CAPACITY);
    if (!read.readable) {
        FUZZ_CHECK(!read.error.empty() && read.times.empty());
        return 0;
    }
    FUZZ_CHECK(text.size() <= BotAI::LIMITS.maxBytes);
    FUZZ_CHECK(read.times.size() <= static_cast<std::size_t>(CAPACITY));
    for (float t : read.times)
        FUZZ_CHECK(t > 0.f && t <= BotAI::MAX_INTERVAL);
    const BotAI::SavedTimes again = BotAI::DecodeTimes(JsonArray::ToJson(read.times), CAPACITY);
    FUZZ_CHECK(again.readable && again.repairs.empty() && again.times == read.times);
    return 0;
}
