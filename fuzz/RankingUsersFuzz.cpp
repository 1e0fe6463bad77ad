// The saved users of a leaderboard ("<board>_leaderBoard"), read as the board reads them. A text it
// takes gives at most MAX_USERS users with names of at most MAX_NAME_BYTES and avatars from 0 up; those
// users written and read again are the same.
// Its limit is 512 KiB; the inputs stay far below it (the limit itself is checked by JsonLimits' tests).
// libFuzzer: -max_len=8192 -dict=fuzz/dict/json.dict
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "progression/UserRanking.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::vector<UserRanking> users;
    std::string error;
    if (!UserRanking::DecodeList(text, users, &error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(users.empty());
        return 0;
    }
    FUZZ_CHECK(users.size() <= UserRanking::MAX_USERS);
    for (const UserRanking& u : users) {
        FUZZ_CHECK(u.userName.size() <= UserRanking::MAX_NAME_BYTES);
        FUZZ_CHECK(u.avatarIndex >= 0);
    }
    std::vector<UserRanking> again;
    FUZZ_CHECK(UserRanking::DecodeList(UserRanking::EncodeList(users), again));
    FUZZ_CHECK(again.size() == users.size());
    for (std::size_t i = 0; i < users.size(); ++i) {
        FUZZ_CHECK(again[i].userName == users[i].userName);
        FUZZ_CHECK(again[i].userScore == users[i].userScore);
        FUZZ_CHECK(again[i].avatarIndex == users[i].avatarIndex);
        FUZZ_CHECK(again[i].visibleHighLight == users[i].visibleHighLight);
    }
    return 0;
}
