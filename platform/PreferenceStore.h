#pragma once

#include <string>

namespace ww {

// The engine's persistent store of string and int values by key, where the game keeps everything it
// saves. A key holds either a string or an int: setting one kind replaces the other. Changes live in
// memory until Save writes them; a failed save says why and leaves the previous saved state intact.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
    virtual int GetInt(const std::string& key, int def = 0) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual bool Save(std::string* error = nullptr) = 0;
    // Saves what the store holds now without holding up the caller: the write may finish later, and a
    // later Save or SaveInBackground never lets an older state overwrite a newer one. False (with why)
    // when saving is known to fail: saving is refused, or the last background write failed. By default
    // it saves at once.
    virtual bool SaveInBackground(std::string* error = nullptr) { return Save(error); }
};

} // namespace ww
