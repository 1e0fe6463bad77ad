/*
 * Stores strings and ints in separate maps and keeps a key out of one when it is set in the other.
 * Changing calls report whether the contents really differ afterwards.
 */
#include "platform/PreferenceValues.h"

namespace ww {

bool PreferenceValues::HasKey(const std::string& key) const {
    return strings.count(key) != 0 || ints.count(key) != 0;
}

// No conversion takes place: a key that holds an int yields def here.
std::string PreferenceValues::GetString(const std::string& key, const std::string& def) const {
    const auto it = strings.find(key);
    return it == strings.end() ? def : it->second;
}

int PreferenceValues::GetInt(const std::string& key, int def) const {
    const auto it = ints.find(key);
    return it == ints.end() ? def : it->second;
}

bool PreferenceValues::SetString(const std::string& key, const std::string& value) {
    // Replacing the other kind counts as a change: with int 5 stored, setting the string "5"
    // returns true.
    const bool removed = ints.erase(key) != 0;
    const auto [it, inserted] = strings.try_emplace(key, value);
    // try_emplace leaves an existing entry alone, so the old value can still be compared here.
    if (!inserted && it->second == value) {
        return removed;
    }
    it->second = value;
    return true;
}

bool PreferenceValues::SetInt(const std::string& key, int value) {
    const bool removed = strings.erase(key) != 0;
    const auto [it, inserted] = ints.try_emplace(key, value);
    if (!inserted && it->second == value) {
        return removed;
    }
    it->second = value;
    return true;
}

bool PreferenceValues::DeleteKey(const std::string& key) {
    // Two separate statements, so both maps are cleared of the key; a joined || could skip the
    // second erase.
    const bool a = strings.erase(key) != 0;
    const bool b = ints.erase(key) != 0;
    return a || b;
}

bool PreferenceValues::DeleteAll() {
    // Must be read before the maps are cleared.
    const bool any = !strings.empty() || !ints.empty();
    strings.clear();
    ints.clear();
    return any;
}

} // namespace ww
