#pragma once
// One running game per save folder. Two games saving into one folder would each write their own
// progress over the other's, so the game takes this lock before it opens the preference store and
// keeps it for the whole run. It is an advisory lock (flock) on the file `prefs.json.lock` in the
// folder: the system drops it when the process ends in any way, a crash or SIGKILL included, so a lock
// is never left behind. The file itself stays (removing it would let a starting game lock a new file
// while a running one still holds the old). The descriptor is close-on-exec, so a program the game
// starts (the browser) never inherits the lock.
//
// When the lock file cannot be made at all (a read-only folder, a full disk), the lock is Unavailable
// and the game goes on: the same cause stops another game from saving there too, and a failed save is
// reported on its own.
#include <filesystem>
#include <string>

namespace ww {

class SaveFolderLock {
public:
    static constexpr const char* FILE_NAME = "prefs.json.lock";

    enum class State {
        Held,        // this process has the folder to itself
        Busy,        // another process holds the lock: do not touch the folder
        Unavailable, // the lock cannot be taken here; Message says why
    };

    // Creates the folder when it is missing and tries the lock once, without waiting.
    static SaveFolderLock Acquire(const std::filesystem::path& dir);

    SaveFolderLock(SaveFolderLock&& other) noexcept;
    SaveFolderLock& operator=(SaveFolderLock&& other) noexcept;
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;
    ~SaveFolderLock();

    State GetState() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    // Why the lock is Busy or Unavailable; empty when it is held.
    const std::string& Message() const { return message_; }
    const std::filesystem::path& FilePath() const { return file_; }

private:
    SaveFolderLock() = default;
    void Release();

    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string message_;
    std::filesystem::path file_;
};

} // namespace ww
