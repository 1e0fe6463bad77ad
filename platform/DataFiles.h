#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace ww {

// The game's packaged text files (levels, word lists, texts), read by a path relative to the data
// folder. Paths that are absolute or climb out with ".." are refused, so a name that came from a data
// file can never reach outside the folder. Tests can lay files over the folder in memory. Failures are
// logged and answered with an empty result; nothing throws.
class DataFiles {
public:
    explicit DataFiles(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root; }

    std::optional<std::string> ReadText(const std::string& relativePath) const;
    // As ReadText, but a file larger than `maxBytes` is not read at all: nothing, with `error` (when
    // given) saying so; a missing file leaves `error` empty. Decoders pass the limit of their format.
    std::optional<std::string> ReadText(const std::string& relativePath, std::uintmax_t maxBytes,
                                        std::string* error) const;
    bool Exists(const std::string& relativePath) const;
    // Regular files directly inside the folder (not in its sub-folders), counting files laid over it
    // in memory once each.
    int CountFiles(const std::string& relativeDir) const;

    void SetOverride(const std::string& relativePath, std::string text);
    void RemoveOverride(const std::string& relativePath);

private:
    // The normalised relative form of a path, or nothing (with a log line) when it is refused.
    static std::optional<std::filesystem::path> CheckedRelative(const std::string& relativePath);

    std::filesystem::path root;
    std::map<std::string, std::string> overrides; // by normalised generic path
};

} // namespace ww
