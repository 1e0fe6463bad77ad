/*
 * Turns the names file into groups, one per language index, and draws names from them. Load hands
 * the text to the static FromJson, which builds a local list and moves it out only at the end, so
 * a refused file leaves earlier groups in place. Both draws read the groups without changing them,
 * so they can be repeated at any time.
 */
#include "versus/RegisterBotName.h"

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/ConstValue.h"
#include "core/JsonArray.h"
#include "platform/DataFiles.h"
#include "platform/Log.h"
#include "ui/RandomUtility.h"

std::string RegisterBotName::GetBotName(int currentLocalization) const {
    const BotNameGroup* group = nullptr;
    if (currentLocalization >= 0 && currentLocalization < static_cast<int>(botNameGroups.size()) &&
        !botNameGroups[static_cast<std::size_t>(currentLocalization)].botNames.empty())
        group = &botNameGroups[static_cast<std::size_t>(currentLocalization)];
    // Runs only when the index gave no usable group, and stops at the first one with names. Index
    // 7 with four groups therefore ends at group 0 if that has names.
    for (std::size_t i = 0; !group && i < botNameGroups.size(); ++i)
        if (!botNameGroups[i].botNames.empty())
            group = &botNameGroups[i];
    if (!group)
        return "Player";
    // The size goes in as the upper bound, so the draw has to exclude it for the pick to be a
    // valid index. The group cannot be empty here.
    const int pick = RandomUtility::RandomIntHalvoEngine(0, static_cast<int>(group->botNames.size()));
    return group->botNames[static_cast<std::size_t>(pick)];
}

std::vector<std::string> RegisterBotName::GetNameLeaderBoard() const {
    // A name in two groups enters the pool once, so every name drawn is distinct.
    std::vector<std::string> pool;
    std::unordered_set<std::string> seen;
    for (const BotNameGroup& group : botNameGroups)
        for (const std::string& name : group.botNames)
            if (seen.insert(name).second)
                pool.push_back(name);
    std::vector<std::string> result;
    while (static_cast<int>(result.size()) < ConstValue::LEADER_BOARD_COUNT && !pool.empty()) {
        const int pick = RandomUtility::RandomIntHalvoEngine(0, static_cast<int>(pool.size()));
        result.push_back(std::move(pool[static_cast<std::size_t>(pick)]));
        // Closing the gap keeps the string just moved from out of later draws and shortens the
        // pool, so the loop also ends when there are too few names.
        pool.erase(pool.begin() + pick);
    }
    return result;
}

bool RegisterBotName::FromJson(const std::string& text, std::vector<BotNameGroup>& out, std::string& error,
                               std::vector<std::string>* problems) {
    std::vector<nlohmann::ordered_json> records;
    if (!JsonArray::FromJson(text, records, &error, LIMITS))
        return false;
    auto problem = [problems](std::string line) {
        if (problems)
            problems->push_back(std::move(line));
    };
    std::vector<BotNameGroup> groups;
    for (std::size_t g = 0; g < records.size(); ++g) {
        const auto& r = records[g];
        BotNameGroup group;
        if (!r.is_object()) {
            problem("group " + std::to_string(g) + " is not an object; it is left empty");
            // The empty group holds the place: if record 1 were skipped, record 2 would slide to
            // index 1 and serve the wrong language.
            groups.push_back(std::move(group));
            continue;
        }
        if (auto it = r.find("name"); it != r.end() && it->is_string())
            group.name = it->get<std::string>();
        auto names = r.find("botNames");
        if (names == r.end() || !names->is_array()) {
            problem("group " + std::to_string(g) + " has no list \"botNames\"; it is left empty");
            groups.push_back(std::move(group));
            continue;
        }
        for (std::size_t i = 0; i < names->size(); ++i) {
            const auto& n = (*names)[i];
            // The type test has to come first, since get_ref throws on a value of another type.
            // The size counts bytes, so an accented letter in UTF-8 takes two or more of the 64.
            if (!n.is_string() || n.get_ref<const std::string&>().empty() ||
                n.get_ref<const std::string&>().size() > MAX_NAME_BYTES) {
                problem("group " + std::to_string(g) + ": name " + std::to_string(i) +
                        " is not a name of 1 to " + std::to_string(MAX_NAME_BYTES) + " bytes; it is dropped");
                continue;
            }
            group.botNames.push_back(n.get<std::string>());
        }
        groups.push_back(std::move(group));
    }
    out = std::move(groups);
    return true;
}

bool RegisterBotName::Load(const ww::DataFiles& files) {
    std::string error;
    const auto text = files.ReadText(FILE_PATH, LIMITS.maxBytes, &error);
    if (!text) {
        ww::Log::Warn(std::string("[RegisterBotName] \"") + FILE_PATH + "\" cannot be read" +
                      (error.empty() ? std::string(" (missing)") : ": " + error));
        return false;
    }
    std::vector<std::string> problems;
    if (!FromJson(*text, botNameGroups, error, &problems)) {
        ww::Log::Warn(std::string("[RegisterBotName] \"") + FILE_PATH + "\" is refused: " + error);
        return false;
    }
    // These lines do not make the load fail; the names that passed are already in use.
    for (const std::string& p : problems)
        ww::Log::Warn(std::string("[RegisterBotName] \"") + FILE_PATH + "\": " + p);
    return true;
}
