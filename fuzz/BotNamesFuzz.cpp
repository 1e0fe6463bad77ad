// The packaged bot names file (versus/RegisterBotName.h). A refused text leaves the groups untouched and
// says why; a read one keeps one group per element, in order, every name of 1 to MAX_NAME_BYTES bytes,
// and the draws from those groups only ever give one of their names (or "Player" when none has any).
// Its limit is 256 KiB.
// libFuzzer: -max_len=65536 -dict=fuzz/dict/json.dict
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "versus/RegisterBotName.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::vector<BotNameGroup> groups = {BotNameGroup{"keep", {"Keep"}}};
    std::string error;
    if (!RegisterBotName::FromJson(text, groups, error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(groups.size() == 1 && groups[0].botNames.size() == 1);
        return 0;
    }
    std::unordered_set<std::string> all;
    for (const BotNameGroup& g : groups)
        for (const std::string& n : g.botNames) {
            FUZZ_CHECK(!n.empty() && n.size() <= RegisterBotName::MAX_NAME_BYTES);
            all.insert(n);
        }
    RegisterBotName names;
    names.botNameGroups = groups;
    for (int language = -1; language <= static_cast<int>(groups.size()); ++language) {
        const std::string drawn = names.GetBotName(language);
        FUZZ_CHECK(all.empty() ? drawn == "Player" : all.contains(drawn));
    }
    const std::vector<std::string> board = names.GetNameLeaderBoard();
    FUZZ_CHECK(std::unordered_set<std::string>(board.begin(), board.end()).size() == board.size());
    FUZZ_CHECK(board.size() == std::min<std::size_t>(all.size(), 150));
    return 0;
}
