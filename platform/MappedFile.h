#pragma once
// A read-only file's bytes, mapped into memory where the system can map files (the pages come from
// the file cache as they are first read, so a font of 700 kB costs only the tables its glyphs touch),
// else read into memory whole. Only a regular file of 1 to maxBytes bytes is taken; anything else
// gives an empty MappedFile and a message. The bytes stay valid, unchanged by the game, as long as the
// MappedFile lives (for a font face that points into them).
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace ww {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    static MappedFile Open(const std::filesystem::path& path, std::size_t maxBytes, std::string* error = nullptr);

    const char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    // Whether the bytes are a mapping of the file rather than a copy read into memory.
    bool Mapped() const { return mapped_; }

private:
    void Release();
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    std::vector<char> copy_;
};

} // namespace ww
