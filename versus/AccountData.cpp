/*
 * Converts a versus account to its saved JSON text and back, and keeps the ownership record of
 * avatars. Reading works in two stages: a text of the wrong shape or with an avatar outside the
 * catalogue is refused as a whole, while a long name or an out-of-range number is mended and
 * reported. Ownership goes through DataManager, under a key made from the avatar's index, so SetUp
 * must number an entry before PurchaseComplete can record it.
 */
#include "versus/AccountData.h"

#include <nlohmann/json.hpp>

#include "core/DataManager.h"
#include "core/TextCase.h"

using nlohmann::ordered_json;

// Index 3 gives "avatardata_3". The key holds the position, not the name, so reordering the
// catalogue would hand ownership to other avatars.
std::string AvatarData::PurchaseKey(int index) {
    return "avatardata_" + std::to_string(index);
}

void AvatarData::SetUp(int index) {
    avatarIndex = index;
    DataManager* data = DataManager::TryInstance();
    purchase = data ? data->GetBool(PurchaseKey(index), false) : false;
    // Free entries are owned without any record being written.
    if (avatarRewardType == AvatarRewardType::Free)
        purchase = true;
}

void AvatarData::PurchaseComplete() {
    // Set even without a DataManager, in which case the ownership lasts only until the next SetUp.
    purchase = true;
    if (DataManager* data = DataManager::TryInstance()) {
        data->SetBool(PurchaseKey(avatarIndex), true);
        // The gold or the video is spent already: the ownership must not wait for the next save.
        data->SaveDataInBackground();
    }
}

std::string AccountData::LimitName(const std::string& name) {
    if (name.size() <= MAX_NAME_CHARACTERS)
        return name;
    // 24 two-byte letters take 48 bytes and fail the byte test above, yet are within the limit.
    const std::vector<std::string> characters = TextCase::Characters(name);
    if (characters.size() <= MAX_NAME_CHARACTERS)
        return name;
    // Joining whole characters keeps the cut from splitting a multi-byte one.
    std::string cut;
    for (std::size_t i = 0; i < MAX_NAME_CHARACTERS; ++i)
        cut += characters[i];
    return cut;
}

std::string AccountData::ToJsonText() const {
    ordered_json o;
    o["accountName"] = accountName;
    o["avatarIndex"] = avatarIndex;
    o["level"] = level;
    o["levelExpEarn"] = levelExpEarn;
    // The replace handler substitutes invalid UTF-8 in the name; the default one would throw.
    return o.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<AccountData> AccountData::FromJsonText(const std::string& text, int avatarCount,
                                                     std::string& error, std::vector<std::string>* repairs) {
    ordered_json o;
    const ww::JsonReadResult read = ww::ReadJson(text, LIMITS, o);
    if (!read.Ok()) {
        error = read.error;
        return std::nullopt;
    }
    if (!o.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    auto member = [&](const char* name) -> const ordered_json* {
        auto it = o.find(name);
        return it == o.end() ? nullptr : &*it;
    };
    const ordered_json* name = member("accountName");
    if (!name || !name->is_string()) {
        error = name ? "\"accountName\" is not a string" : "no \"accountName\"";
        return std::nullopt;
    }
    long long numbers[3] = {};
    const char* numberNames[3] = {"avatarIndex", "level", "levelExpEarn"};
    for (int i = 0; i < 3; ++i) {
        const ordered_json* v = member(numberNames[i]);
        // A fraction such as 3.0 is refused too.
        if (!v || !v->is_number_integer()) {
            error =
                std::string(v ? "\"" : "no \"") + numberNames[i] + (v ? "\" is not a whole number" : "\"");
            return std::nullopt;
        }
        // Without this cap a huge unsigned level could wrap to a negative number and be repaired
        // to 1 instead of MAX_LEVEL.
        numbers[i] = v->is_number_unsigned() && v->get<unsigned long long>() > 0x7fffffffffffffffULL
                         ? 0x7fffffffffffffffLL
                         : v->get<long long>();
    }
    // Tested before the narrowing to int, so a huge index cannot wrap into range.
    if (numbers[0] < 0 || numbers[0] >= avatarCount) {
        error = "avatar " + std::to_string(numbers[0]) + " is not in the catalogue of " +
                std::to_string(avatarCount);
        return std::nullopt;
    }
    auto repair = [repairs](std::string line) {
        if (repairs)
            repairs->push_back(std::move(line));
    };
    AccountData a;
    a.accountName = LimitName(name->get<std::string>());
    if (a.accountName.size() != name->get_ref<const std::string&>().size())
        repair("the name is cut to " + std::to_string(MAX_NAME_CHARACTERS) + " characters");
    a.avatarIndex = static_cast<int>(numbers[0]);
    if (numbers[1] < 1 || numbers[1] > MAX_LEVEL) {
        repair("level " + std::to_string(numbers[1]) + " is brought into [1, " + std::to_string(MAX_LEVEL) +
               "]");
        numbers[1] = numbers[1] < 1 ? 1 : MAX_LEVEL;
    }
    a.level = static_cast<int>(numbers[1]);
    if (numbers[2] < 0 || numbers[2] > MAX_EXP) {
        repair("experience " + std::to_string(numbers[2]) + " is brought into [0, " +
               std::to_string(MAX_EXP) + "]");
        numbers[2] = numbers[2] < 0 ? 0 : MAX_EXP;
    }
    a.levelExpEarn = static_cast<int>(numbers[2]);
    return a;
}
