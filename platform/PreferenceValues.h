#pragma once

#include <map>
#include <string>

namespace ww {

// The two maps behind every preference store, with the rule that a key lives in only one of them.
// Plain data: it knows nothing of files or saving.
class PreferenceValues {
public:
    bool HasKey(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& def) const;
    int GetInt(const std::string& key, int def) const;
    // Each setter returns whether anything changed.
    bool SetString(const std::string& key, const std::string& value);
    bool SetInt(const std::string& key, int value);
    bool DeleteKey(const std::string& key);
    bool DeleteAll();

    const std::map<std::string, std::string>& Strings() const { return strings; }
    const std::map<std::string, int>& Ints() const { return ints; }

private:
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
};

} // namespace ww
