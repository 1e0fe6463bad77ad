/*
 * Reads and writes whole files through POSIX descriptors. Both functions open without blocking,
 * check with fstat what was really opened, so that the path cannot come to mean another file in
 * between, and then loop until the bytes are through. Early returns leave the closing to
 * Descriptor, and failures pass through a local `fail` that fills in the message.
 */
#include "platform/LocalFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ww {

namespace {
// The caller may pass null when it does not want the message.
void SetError(std::string* error, const std::string& text) {
    if (error)
        *error = text;
}

// What a file that is not a regular file is, for a message.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

// Owns one file descriptor and closes it when it goes out of scope. It cannot be copied, because a
// second owner would close the same number again, by then perhaps another file's.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now; false when the close reported an error (a delayed write that failed).
    bool Close() {
        // Ownership is dropped before closing, so the destructor does not close the number again
        // even when close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};
} // namespace

std::optional<std::string> LocalFile::ReadRegular(const std::filesystem::path& path, std::size_t maxBytes,
                                                  std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        SetError(error, why);
        return std::nullopt;
    };
    // Without O_NONBLOCK opening a FIFO would wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0)
        return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        return fail(std::string("it is ") + KindOf(info.st_mode) + ", not a regular file");
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    // Refuses a file already known to be too large before the buffer is allocated.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return fail(tooLarge);
    // The file may grow while it is read: never more than the limit and one byte.
    std::string text;
    // The extra byte reveals growth: a file that passed the size check but now fills the buffer
    // ends with got > maxBytes and is refused instead of being cut short.
    text.resize(maxBytes + 1);
    std::size_t got = 0;
    // read may deliver less than asked, so it is repeated until it returns 0 at the end of the
    // file or the buffer is full.
    while (got < text.size()) {
        const ssize_t n = ::read(fd.Get(), text.data() + got, text.size() - got);
        if (n < 0) {
            // A signal interrupted the call before any data came; that is no failure.
            if (errno == EINTR)
                continue;
            return fail(std::strerror(errno));
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes)
        return fail(tooLarge);
    text.resize(got);
    return text;
}

bool LocalFile::Write(const std::filesystem::path& path, const std::string& bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        SetError(error, why);
        return false;
    };
    // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of waiting for one.
    Descriptor fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644));
    if (fd.Get() < 0) {
        // Kept because the stat below may overwrite errno.
        const int openError = errno;
        struct stat info {};
        if (openError == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            return fail(std::string("it is ") + KindOf(info.st_mode) + ", not a file");
        return fail(std::strerror(openError));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return fail(std::strerror(errno));
    // A FIFO that has a reader opens without error, so it must be refused here as well.
    if (S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
        return fail(std::string("it is ") + KindOf(info.st_mode) + ", not a file");
    // Back to blocking mode for the data: otherwise a device that is busy would make write fail
    // with EAGAIN instead of waiting.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    std::size_t done = 0;
    // write may take only part of the bytes; `done` marks where to go on. Empty input skips the
    // loop and leaves an empty file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(std::strerror(errno));
        }
        done += static_cast<std::size_t>(n);
    }
    // Closed by hand because the destructor would ignore an error reported only now.
    if (!fd.Close())
        return fail(std::strerror(errno));
    return true;
}

} // namespace ww
