/*
 * Reads text files below one root folder, with an in-memory layer that takes precedence over the
 * disk. The public calls that take a path pass it through CheckedRelative first, and its
 * normalised generic form is also the key of the overrides, so different spellings of one path
 * meet at the same entry. File system calls use error codes, and failures end as an empty result,
 * false or a smaller count.
 */
#include "platform/DataFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/Log.h"

namespace ww {
namespace fs = std::filesystem;

DataFiles::DataFiles(fs::path root) : root(std::move(root)) {}

// Turns "levels/./a.txt" into "levels/a.txt". Any ".." is refused, even in "a/../b", which would
// stay inside. An empty result stands for the root folder itself: CountFiles accepts it, the
// single-file methods do not.
std::optional<fs::path> DataFiles::CheckedRelative(const std::string& relativePath) {
    const fs::path path(relativePath);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        Log::Warn("data file path refused (absolute): " + relativePath);
        return std::nullopt;
    }
    for (const auto& part : path) {
        if (part == "..") {
            Log::Warn("data file path refused (leaves the data folder): " + relativePath);
            return std::nullopt;
        }
    }
    fs::path normal = path.lexically_normal();
    if (normal == ".") {
        normal.clear();
    }
    return normal;
}

std::optional<std::string> DataFiles::ReadText(const std::string& relativePath) const {
    return ReadText(relativePath, UINTMAX_MAX, nullptr);
}

std::optional<std::string> DataFiles::ReadText(const std::string& relativePath, std::uintmax_t maxBytes,
                                               std::string* error) const {
    if (error) {
        error->clear();
    }
    // Shared by the three size checks: override, size on disk and bytes actually read.
    auto tooLarge = [&] {
        if (error) {
            *error = "larger than " + std::to_string(maxBytes) + " bytes";
        }
        return std::nullopt;
    };
    const auto relative = CheckedRelative(relativePath);
    if (!relative || relative->empty()) {
        return std::nullopt;
    }
    if (const auto it = overrides.find(relative->generic_string()); it != overrides.end()) {
        if (it->second.size() > maxBytes) {
            return tooLarge();
        }
        return it->second;
    }
    const fs::path full = root / *relative;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        Log::Info("data file missing: " + full.string());
        return std::nullopt;
    }
    // If the size cannot be had, reading goes on and the check after it still applies the cap.
    if (const auto size = fs::file_size(full, ec); !ec && size > maxBytes) {
        return tooLarge();
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        Log::Warn("data file unreadable: " + full.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets only the fail bit of text, not the bad bit of in, so it is returned as an
    // empty string and not as missing.
    if (in.bad()) {
        Log::Warn("data file read failed: " + full.string());
        return std::nullopt;
    }
    if (text.view().size() > maxBytes) { // it grew while being read
        return tooLarge();
    }
    return text.str();
}

bool DataFiles::Exists(const std::string& relativePath) const {
    const auto relative = CheckedRelative(relativePath);
    if (!relative || relative->empty()) {
        return false;
    }
    if (overrides.count(relative->generic_string()) != 0) {
        return true;
    }
    std::error_code ec;
    return fs::is_regular_file(root / *relative, ec);
}

int DataFiles::CountFiles(const std::string& relativeDir) const {
    const auto relative = CheckedRelative(relativeDir);
    if (!relative) {
        return 0;
    }
    // A set, so an override with the same name as a file on disk counts once.
    std::set<std::string> names;
    std::error_code ec;
    const fs::path dir = root / *relative;
    if (fs::is_directory(dir, ec)) {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code statError;
            // Has its own error code, so one entry that cannot be examined is skipped without
            // ending the listing.
            if (it->is_regular_file(statError)) {
                names.insert(it->path().filename().string());
            }
        }
        if (ec) {
            Log::Warn("data folder listing failed: " + dir.string() + ": " + ec.message());
        }
    }
    for (const auto& [key, text] : overrides) {
        const fs::path path(key);
        // Only direct children match: "levels/a/b.txt" has the parent "levels/a" and does not
        // count for "levels".
        if (path.parent_path() == *relative) {
            names.insert(path.filename().string());
        }
    }
    return static_cast<int>(names.size());
}

void DataFiles::SetOverride(const std::string& relativePath, std::string text) {
    if (const auto relative = CheckedRelative(relativePath); relative && !relative->empty()) {
        overrides[relative->generic_string()] = std::move(text);
    }
}

void DataFiles::RemoveOverride(const std::string& relativePath) {
    if (const auto relative = CheckedRelative(relativePath); relative && !relative->empty()) {
        overrides.erase(relative->generic_string());
    }
}

} // namespace ww
