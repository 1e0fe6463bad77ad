#pragma once
// Reading and writing the files a player names on the command line or in a script (the script itself,
// screenshots, scene dumps), so that no such name can hang or exhaust the game. Reading takes only a
// regular file up to a size limit, checked before a byte is read, and never reads more than the limit
// and one byte: a folder, /dev/zero or a FIFO is refused at once. Opening never waits: a FIFO opens
// without blocking and is then refused, whether it is read or written. Writing reports every failure
// (a full disk shows only when the data is written or the file closed) and accepts regular files and
// devices such as /dev/null, not folders, FIFOs or sockets. A message says why, and the caller names
// the file and what it is for. Not for the save store, which writes atomically on its own.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace ww {

class LocalFile {
public:
    // The whole content of a regular file of at most maxBytes bytes; nothing, with a message, otherwise.
    static std::optional<std::string> ReadRegular(const std::filesystem::path& path, std::size_t maxBytes,
                                                  std::string* error);
    // Creates or truncates the file and writes the bytes; false with a message when any step fails.
    static bool Write(const std::filesystem::path& path, const std::string& bytes, std::string* error);
};

} // namespace ww
