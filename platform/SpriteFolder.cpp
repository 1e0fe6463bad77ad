/*
 * Scans one directory level for picture files and returns what follows the prefix in their names;
 * the one-argument form only supplies the default folder. An error ends the scan quietly, so the
 * caller gets what was gathered until then.
 */
#include "platform/SpriteFolder.h"

#include <set>
#include <system_error>

#include "platform/Paths.h"

namespace ww {

std::vector<std::string> SpriteNamesWithPrefix(const std::string& prefix) {
    return SpriteNamesWithPrefix(DefaultAssetsDirectory() / "sprites", prefix);
}

std::vector<std::string> SpriteNamesWithPrefix(const std::filesystem::path& spritesDir,
                                               const std::string& prefix) {
    std::set<std::string> names; // a name with both an .svg and a .png is one sprite
    std::error_code ec;
    std::filesystem::directory_iterator it(spritesDir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::filesystem::path& p = it->path();
        const std::string ext = p.extension().string();
        const std::string stem = p.stem().string();
        // The size test is strict, so no empty name comes out: with prefix "ad_", "ad_fox.svg"
        // gives "fox" and "ad_.svg" nothing.
        if ((ext == ".svg" || ext == ".png") && stem.size() > prefix.size() && stem.starts_with(prefix))
            names.insert(stem.substr(prefix.size()));
    }
    return {names.begin(), names.end()};
}

} // namespace ww
