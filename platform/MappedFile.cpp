/*
 * Opens a regular file as read-only bytes, through mmap where WW_MAPPED_FILES is defined, and by
 * reading it into copy_ elsewhere or when mmap fails. data_ and size_ describe the bytes in both
 * cases, while mapped_ tells Release whether there is a mapping to undo. Moves hand that ownership
 * over and leave the source empty, so a mapping is released once.
 */
#include "platform/MappedFile.h"

#include <cstdint>
#include <fstream>
#include <system_error>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define WW_MAPPED_FILES 1
#endif

namespace ww {

MappedFile::~MappedFile() {
    Release();
}

// The members' initial values make this an empty object, so the Release inside the assignment
// finds nothing to unmap.
MappedFile::MappedFile(MappedFile&& other) noexcept {
    *this = std::move(other);
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Release();
        mapped_ = other.mapped_;
        size_ = other.size_;
        copy_ = std::move(other.copy_);
        // For a copy the pointer is taken again from the vector now held here; only a mapping's
        // address can be carried over.
        data_ = mapped_ ? other.data_ : copy_.data();
        // Cleared without unmapping, since the mapping now belongs to this object and other's
        // destructor must not undo it.
        other.data_ = nullptr;
        other.size_ = 0;
        other.mapped_ = false;
        other.copy_.clear();
    }
    return *this;
}

void MappedFile::Release() {
#ifdef WW_MAPPED_FILES
    // Must come before the resets below, because munmap needs the old address and length.
    if (mapped_ && data_)
        munmap(const_cast<char*>(data_), size_);
#endif
    data_ = nullptr;
    size_ = 0;
    mapped_ = false;
    copy_.clear();
}

MappedFile MappedFile::Open(const std::filesystem::path& path, std::size_t maxBytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = path.string() + ": " + why;
        return MappedFile{};
    };
    MappedFile out;
#ifdef WW_MAPPED_FILES
    // Opened without waiting (a FIFO would block an ordinary open) and judged by what was opened, not
    // by the name, which may change in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail("cannot be opened");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("is not a regular file");
    }
    // The sign is tested before the cast, as a negative size would turn into a huge unsigned one;
    // mmap also refuses a length of 0.
    if (st.st_size <= 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(st.st_size <= 0 ? "is empty" : "is larger than " + std::to_string(maxBytes) + " bytes");
    }
    const auto length = static_cast<std::size_t>(st.st_size);
    void* p = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd); // the mapping keeps the file
    if (p != MAP_FAILED) {
        out.data_ = static_cast<const char*>(p);
        out.size_ = length;
        out.mapped_ = true;
        return out;
    }
    // A file system that cannot map files: read it instead.
#endif
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return fail("is not a regular file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size > maxBytes)
        return fail(ec ? "cannot be sized" : size == 0 ? "is empty" : "is larger than " + std::to_string(maxBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    out.copy_.resize(static_cast<std::size_t>(size));
    if (!in || !in.read(out.copy_.data(), static_cast<std::streamsize>(size)))
        return fail("cannot be read");
    out.data_ = out.copy_.data();
    out.size_ = out.copy_.size();
    return out;
}

} // namespace ww
