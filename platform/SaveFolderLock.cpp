/*
 * Keeps two running games from using one save folder, by holding an exclusive flock on a file
 * inside it. Acquire does not throw for a failed system call: it returns an object whose state_
 * and message_ tell the outcome. The lock lasts as long as the descriptor in fd_, which moves from
 * object to object and is closed by Release.
 */
#include "platform/SaveFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ww {

namespace fs = std::filesystem;

SaveFolderLock SaveFolderLock::Acquire(const fs::path& dir) {
    SaveFolderLock lock;
    lock.file_ = dir / FILE_NAME;
    const std::string name = lock.file_.string();
    std::error_code ec;
    // A folder that already exists is not an error here.
    fs::create_directories(dir, ec);
    if (ec) {
        lock.message_ = "cannot make the save folder " + dir.string() + ": " + ec.message();
        return lock;
    }
    // O_NONBLOCK only so that a FIFO in the way cannot hold up the start.
    constexpr int FLAGS = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // O_CLOEXEC matters for the lock: a program started by exec would otherwise inherit the
    // descriptor and could keep the folder locked after the game ends.
    int fd = ::open(lock.file_.c_str(), O_RDWR | O_CREAT | FLAGS, 0644);
    // Saved because the second open may overwrite errno; the message gives the first reason.
    const int openError = errno;
    if (fd < 0 && (openError == EACCES || openError == EROFS))
        fd = ::open(lock.file_.c_str(), O_RDONLY | FLAGS); // flock needs no write access
    if (fd < 0) {
        lock.message_ = "cannot open the lock file " + name + ": " + std::strerror(openError);
        return lock;
    }
    int result = 0;
    do {
        // LOCK_NB returns at once instead of waiting for the other holder; a call interrupted by a
        // signal is repeated.
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Read before close, which may change errno.
        const int lockError = errno;
        ::close(fd);
        if (lockError == EWOULDBLOCK) {
            lock.state_ = State::Busy;
            lock.message_ = "the save folder " + dir.string() +
                            " is in use by another running game (it holds " + name + ")";
        } else {
            lock.message_ = "cannot lock " + name + ": " + std::strerror(lockError);
        }
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

SaveFolderLock::SaveFolderLock(SaveFolderLock&& other) noexcept
    : fd_(other.fd_), state_(other.state_), message_(std::move(other.message_)),
      file_(std::move(other.file_)) {
    // Without this both destructors would close the same descriptor, and the lock would be lost
    // with the first.
    other.fd_ = -1;
    other.state_ = State::Unavailable;
}

SaveFolderLock& SaveFolderLock::operator=(SaveFolderLock&& other) noexcept {
    if (this != &other) {
        // A lock already held here is dropped before the other is taken over. The self-check above
        // keeps self-assignment from losing it.
        Release();
        fd_ = other.fd_;
        state_ = other.state_;
        message_ = std::move(other.message_);
        file_ = std::move(other.file_);
        other.fd_ = -1;
        other.state_ = State::Unavailable;
    }
    return *this;
}

SaveFolderLock::~SaveFolderLock() {
    Release();
}

void SaveFolderLock::Release() {
    // Closing the only descriptor of the open file drops the lock; the file stays for the next run.
    if (fd_ >= 0)
        ::close(fd_);
    // Makes a second Release do nothing, rather than close a number that may since belong to
    // another file.
    fd_ = -1;
}

} // namespace ww
