// The player's saved versus account, the JSON text under "myaccountdata" (versus/AccountData.h), read
// against a catalogue of 13 avatars as the game's is. A text it refuses says why; one it takes holds an
// avatar of the catalogue, a level of at least 1, an experience of at least 0 and a name of at most
// MAX_NAME_CHARACTERS characters, and that account written and read again is the same account.
// Its limit is 4 KiB: the inputs may be a little longer, so that the limit is crossed too.
// libFuzzer: -max_len=4200 -dict=fuzz/dict/json.dict
#include <cstdint>
#include <string>
#include <vector>

#include "core/TextCase.h"
#include "fuzz/FuzzCheck.h"
#include "versus/AccountData.h"

namespace {

constexpr int AVATARS = 13;

bool Same(const AccountData& a, const AccountData& b) {
    return a.accountName == b.accountName && a.avatarIndex == b.avatarIndex && a.level == b.level &&
           a.levelExpEarn == b.levelExpEarn;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::string error;
    std::vector<std::string> repairs;
    const auto account = AccountData::FromJsonText(text, AVATARS, error, &repairs);
    if (!account) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(text.size() <= AccountData::LIMITS.maxBytes);
    FUZZ_CHECK(account->avatarIndex >= 0 && account->avatarIndex < AVATARS);
    FUZZ_CHECK(account->level >= 1 && account->level <= AccountData::MAX_LEVEL);
    FUZZ_CHECK(account->levelExpEarn >= 0 && account->levelExpEarn <= AccountData::MAX_EXP);
    FUZZ_CHECK(TextCase::Characters(account->accountName).size() <= AccountData::MAX_NAME_CHARACTERS);
    FUZZ_CHECK(account->avatarData == nullptr);
    const std::string written = account->ToJsonText();
    std::string again;
    std::vector<std::string> none;
    const auto reread = AccountData::FromJsonText(written, AVATARS, again, &none);
    FUZZ_CHECK(reread.has_value());
    // A name with bytes that are not UTF-8 is written with replacement characters: the rest is kept.
    FUZZ_CHECK(reread->avatarIndex == account->avatarIndex && reread->level == account->level &&
               reread->levelExpEarn == account->levelExpEarn);
    if (reread->accountName == account->accountName)
        FUZZ_CHECK(Same(*reread, *account) && none.empty());
    return 0;
}
