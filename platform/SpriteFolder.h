#pragma once
// The names of the sprites of a kind in the art folder: every <prefix><name>.svg or .png directly in
// the sprites folder, as <name>, in no particular order (callers sort by their own rule). It is how a
// feature finds packaged art it does not name one by one (the house-ad images). A folder that is
// missing or unreadable lists nothing; nothing throws.
#include <filesystem>
#include <string>
#include <vector>

namespace ww {

std::vector<std::string> SpriteNamesWithPrefix(const std::string& prefix);
std::vector<std::string> SpriteNamesWithPrefix(const std::filesystem::path& spritesDir,
                                               const std::string& prefix);

} // namespace ww
