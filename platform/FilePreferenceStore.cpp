/*
 * Loads preferences from a JSON file into memory and writes them back through a flushed temporary
 * file and a rename. Open decodes the file, sets a damaged one aside and returns the store; the
 * setters then change the values in memory and mark them dirty until a save. Save writes on the
 * calling thread, while SaveInBackground queues a copy for WriterLoop, and both end in WriteFile.
 * The queue, its flags and the last background error are shared under writerMutex, with one
 * condition variable signalling both ways. The destructor drains the queue and then saves whatever
 * is still dirty.
 */
#include "platform/FilePreferenceStore.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DateTimeSource.h"
#include "platform/Log.h"
#include "platform/SystemDateTimeSource.h"

namespace ww {
namespace fs = std::filesystem;
namespace {

constexpr const char* TEMP_PREFIX = "prefs.json.tmp-";

// Reads errno, so it has to be called straight after the call that failed, before any cleanup that
// could overwrite it.
std::string ErrnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Reads the whole file; an empty optional with `error` set when it cannot be read.
std::optional<std::string> ReadFile(const fs::path& path, std::string& error) {
    std::error_code ec;
    // The check follows symbolic links, so a link to a regular file is accepted, while a directory
    // or a dangling link is refused here.
    if (!fs::is_regular_file(path, ec)) {
        error = "it is not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("it cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "reading it failed";
        return std::nullopt;
    }
    return text.str();
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // EINVAL and ENOSYS mean that the file system or the kernel lacks this kind of rename, so the
    // check below is used instead. Other errors, EEXIST among them, go back to the caller in
    // errno.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
#endif
    std::error_code ec;
    if (fs::exists(to, ec)) {
        // Set by hand so that PlaceAside sees a taken name the same way on both paths and tries
        // the next one.
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Puts the file's original bytes at the first free name `prefs.json.broken-<stamp>[-N]`; `place`
// makes the file at a name without replacing anything there (false with errno set when it cannot).
template <class Place>
std::optional<fs::path> PlaceAside(const fs::path& file, const DateTime& now, Place place) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string base = file.string() + ".broken-" + stamp;
    // Tries the plain name first, then -1, -2 and so on up to -999. Only a taken name leads to
    // another try; any other error would most likely repeat, so it ends the search with errno left
    // for the caller's message.
    for (int n = 0; n < 1000; ++n) {
        const fs::path target = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (place(target)) {
            return target;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Temporary files of saves that a crash interrupted are never the saved state; clear them away.
void RemoveStaleTemporaries(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 matches only at the start of the name, so the store's own file and
        // the kept broken copies are left alone.
        if (name.rfind(TEMP_PREFIX, 0) == 0) {
            fs::remove(entry.path(), ec);
        }
    }
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // write may accept only part of the text, so the loop goes on from the first unwritten byte:
    // if 4096 of 10000 bytes are taken, the next call offers the remaining 5904. A call
    // interrupted by a signal is simply repeated. Empty text succeeds without a write.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes `text` to a new temporary file in `dir` and flushes it to disk; its path, or none with `error`.
std::optional<fs::path> WriteTemporary(const fs::path& dir, const std::string& text, std::string& error) {
    // The file is made in the target directory so that the later rename stays within one file
    // system. mkstemp overwrites the XXXXXX in place, so tempName holds the real name afterwards.
    std::string tempName = (dir / (std::string(TEMP_PREFIX) + "XXXXXX")).string();
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        error = ErrnoText("cannot create a temporary file in", dir);
        return std::nullopt;
    }
    const fs::path temp(tempName);
    // mkstemp makes the file 0600; the store holds nothing secret, but it is the player's own file.
    std::string why;
    if (!WriteAll(fd, text)) {
        why = ErrnoText("cannot write", temp);
    } else if (::fsync(fd) != 0) {
        why = ErrnoText("cannot flush", temp);
    }
    // The descriptor is closed whether or not writing worked. A close error is reported only when
    // nothing failed earlier, so the first cause is kept.
    if (::close(fd) != 0 && why.empty()) {
        why = ErrnoText("cannot close", temp);
    }
    // After any failure the partial file is deleted, so a returned path stands for a file that was
    // completely written and flushed.
    if (!why.empty()) {
        std::error_code ec;
        fs::remove(temp, ec);
        error = why;
        return std::nullopt;
    }
    return temp;
}

// A rename must reach the disk too, or a power cut could bring the old name back.
void SyncDirectory(const fs::path& dir) {
    // Best effort: if the directory cannot be opened, the rename still stands and no error is
    // reported.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// "a; b; c" for the first few problems, and how many more there were.
std::string ListProblems(const std::vector<std::string>& problems) {
    constexpr std::size_t SHOWN = 5;
    std::string text;
    for (std::size_t i = 0; i < problems.size() && i < SHOWN; ++i) {
        text += (i ? "; " : "") + problems[i];
    }
    // With 7 problems the text lists the first five and ends in "; and 2 more".
    if (problems.size() > SHOWN) {
        text += "; and " + std::to_string(problems.size() - SHOWN) + " more";
    }
    return text;
}

} // namespace

// Collects problems instead of stopping at the first, so that the good keys survive. Text that
// does not parse or is not an object returns with readable still false; from then on each fault
// drops just the part it concerns. A missing section is no problem and simply adds no keys.
FilePreferenceStore::Contents FilePreferenceStore::Decode(std::string_view text) {
    Contents out;
    nlohmann::json doc;
    if (const JsonReadResult read = ReadJson(text, LIMITS, doc); !read.Ok()) {
        out.problems.push_back(read.error);
        return out;
    }
    if (!doc.is_object()) {
        out.problems.push_back("it is not a JSON object");
        return out;
    }
    out.readable = true;
    for (const auto& [name, member] : doc.items()) {
        if (name != "strings" && name != "ints") {
            out.problems.push_back("it has a member \"" + name + "\" that the store does not know");
        }
    }
    PreferenceValues& values = out.values;
    if (const auto it = doc.find("strings"); it != doc.end()) {
        if (!it->is_object()) {
            out.problems.push_back("\"strings\" is not an object");
        } else {
            for (const auto& [key, value] : it->items()) {
                if (value.is_string()) {
                    values.SetString(key, value.get<std::string>());
                } else {
                    out.problems.push_back("\"strings\" member \"" + key + "\" is not a string");
                }
            }
        }
    }
    if (const auto it = doc.find("ints"); it != doc.end()) {
        if (!it->is_object()) {
            out.problems.push_back("\"ints\" is not an object");
        } else {
            for (const auto& [key, value] : it->items()) {
                // Rejects fractions, strings and booleans; a number written as 1.0 is a
                // floating-point value to the parser and is refused too.
                if (!value.is_number_integer()) {
                    out.problems.push_back("\"ints\" member \"" + key + "\" is not an integer");
                    continue;
                }
                // Large positive numbers must be compared unsigned: 18446744073709551615 converted
                // to a signed 64-bit value would become -1 and pass the range test. So 2147483648
                // is rejected by the unsigned branch and -2147483649 by the signed one.
                const bool isUnsigned = value.is_number_unsigned();
                const auto number = isUnsigned ? 0 : value.get<std::int64_t>();
                if (isUnsigned ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                               : (number < INT_MIN || number > INT_MAX)) {
                    out.problems.push_back("\"ints\" member \"" + key + "\" is out of range");
                    continue;
                }
                // The strings section was read first, so a key already present here came from
                // there.
                if (values.HasKey(key)) {
                    // Which of the two was meant cannot be told: neither is used.
                    values.DeleteKey(key);
                    out.problems.push_back("key \"" + key + "\" is both a string and an int");
                    continue;
                }
                values.SetInt(key, isUnsigned ? static_cast<int>(value.get<std::uint64_t>())
                                              : static_cast<int>(number));
            }
        }
    }
    return out;
}

FilePreferenceStore::FilePreferenceStore(Token, fs::path dir, fs::path file)
    : dir(std::move(dir)), file(std::move(file)) {}

// Has three outcomes once the directory is usable: a missing or whole file gives a normal store, a
// partly usable file is copied aside and its good keys load, and any other file is moved aside,
// leaving the store empty. When setting the file aside fails, a store is still returned, but with
// saveBlocked filled in.
std::unique_ptr<FilePreferenceStore> FilePreferenceStore::Open(const fs::path& dir, std::string* message,
                                                               const DateTimeSource* clock) {
    if (message) {
        message->clear();
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        const std::string text =
            "cannot use save directory " + dir.string() + ": " + (ec ? ec.message() : "not a directory");
        Log::Error(text);
        if (message) {
            *message = text;
        }
        return nullptr;
    }
    auto store = std::make_unique<FilePreferenceStore>(Token{}, dir, dir / FILE_NAME);
    // Has to come before any WriteTemporary call below, whose file carries the same prefix.
    RemoveStaleTemporaries(dir);

    // symlink_status does not follow links, so a dangling link counts as an existing file and is
    // set aside below instead of being taken for a first start.
    if (!fs::exists(fs::symlink_status(store->file, ec))) {
        return store;
    }
    Contents contents;
    std::optional<std::string> text;
    std::string problem;
    // The size is checked before reading, so an oversized file never gets into memory. If the size
    // cannot be found, ReadFile decides and supplies the reason.
    if (const auto size = fs::file_size(store->file, ec); !ec && size > MAX_FILE_BYTES) {
        problem = "it is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
    } else if (text = ReadFile(store->file, problem); text) {
        contents = Decode(*text);
        if (contents.problems.empty()) {
            store->values = std::move(contents.values);
            return store;
        }
        problem = ListProblems(contents.problems);
    }
    const bool anyKey = !contents.values.Strings().empty() || !contents.values.Ints().empty();
    const SystemDateTimeSource systemClock;
    const DateTime now = clock ? clock->Now() : systemClock.Now();
    std::string report;
    // All three are needed: the bytes were read, they form an object, and at least one key
    // survived. An object such as {"ints": {"a": "x"}} fails the last test and is moved aside.
    if (text && contents.readable && anyKey) {
        // The readable keys load; the file stays where it is until the next save replaces it, so the
        // copy is made first.
        report =
            "the save file " + store->file.string() + " held values that could not be used (" + problem + ")";
        std::string error;
        std::optional<fs::path> kept;
        if (const auto temp = WriteTemporary(store->dir, *text, error)) {
            // The copy is written in full under a temporary name first and then renamed, so a name
            // marked as broken never holds half a file.
            kept = PlaceAside(store->file, now,
                              [&](const fs::path& target) { return RenameNoReplace(*temp, target); });
            if (!kept) {
                // The reason is taken from errno before the removal below can change it.
                error = std::strerror(errno);
                std::error_code removeError;
                fs::remove(*temp, removeError);
            }
        }
        store->values = std::move(contents.values);
        if (kept) {
            // The kept name should be on disk before a save replaces the original, or a power cut
            // could lose both.
            SyncDirectory(store->dir);
            store->dirty = true; // the next save writes the store without what was dropped
            report += "; it was kept as " + kept->string() + " and its other keys load";
        } else {
            report += "; it could not be copied aside (" + error +
                      "), so nothing will be saved over it in this run";
            // From here on both kinds of save return this text as their error, which protects the
            // only copy of the original.
            store->saveBlocked = report;
        }
    } else {
        report = "the save file " + store->file.string() + " could not be used (" +
                 (contents.readable ? problem + "; no key is left" : problem) + ")";
        // Here the original itself is renamed, so its old name becomes free and a later save
        // starts a new file.
        if (const auto moved = PlaceAside(store->file, now, [&](const fs::path& target) {
                return RenameNoReplace(store->file, target);
            })) {
            report += "; it was kept as " + moved->string() + " and the game starts from an empty store";
        } else {
            report += "; it could not be moved aside (" + std::string(std::strerror(errno)) +
                      "), so nothing will be saved over it in this run";
            store->saveBlocked = report;
        }
    }
    Log::Error(report);
    if (message) {
        *message = report;
    }
    return store;
}

// WriterLoop looks at the queue before it obeys stopWriter, so a copy still waiting is written
// before join returns. With the thread ended, backgroundError can be read without the lock.
FilePreferenceStore::~FilePreferenceStore() {
    if (writer.joinable()) {
        {
            std::lock_guard lock(writerMutex);
            stopWriter = true; // after what is queued has been written
        }
        writerWake.notify_all();
        writer.join();
        if (!backgroundError.empty()) {
            dirty = true; // the last background write failed: try once more
        }
    }
    if (dirty) {
        std::string error;
        if (!Save(&error)) {
            Log::Error("preferences were not saved on exit: " + error);
        }
    }
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
    // The call stands on the left of || so that it runs even when dirty is already true; swapped
    // round, the change would be skipped. The other setters keep the same order.
    dirty = values.SetString(key, value) || dirty;
}

void FilePreferenceStore::SetInt(const std::string& key, int value) {
    dirty = values.SetInt(key, value) || dirty;
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
    dirty = values.DeleteKey(key) || dirty;
}

void FilePreferenceStore::DeleteAll() {
    dirty = values.DeleteAll() || dirty;
}

std::string FilePreferenceStore::Encode() const {
    return Encode(values);
}

std::string FilePreferenceStore::Encode(const PreferenceValues& values) {
    nlohmann::json doc = nlohmann::json::object();
    // Both sections are written even when empty, so an empty store still gives a complete file
    // that Decode accepts without problems.
    doc["strings"] = nlohmann::json::object();
    doc["ints"] = nlohmann::json::object();
    for (const auto& [key, value] : values.Strings()) {
        doc["strings"][key] = value;
    }
    for (const auto& [key, value] : values.Ints()) {
        doc["ints"][key] = value;
    }
    // Invalid UTF-8 in a value is replaced rather than making the whole save fail.
    return doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

namespace {
// A save that did not happen: logged, and told to the caller when it asks.
bool SaveFailed(std::string* error, const std::string& text) {
    Log::Error("saving preferences failed: " + text);
    if (error) {
        *error = text;
    }
    return false;
}
} // namespace

// Returns true only when the values are on file under their final name. On failure dirty keeps its
// value, so a later save or the destructor can try again.
bool FilePreferenceStore::Save(std::string* error) {
    if (!saveBlocked.empty()) {
        return SaveFailed(error, saveBlocked);
    }
    WaitForBackgroundSave(); // a queued older copy must not land after this one
    std::string why;
    if (!WriteFile(values, why)) {
        return SaveFailed(error, why);
    }
    {
        std::lock_guard lock(writerMutex);
        backgroundError.clear(); // what failed before is written now
    }
    dirty = false;
    return true;
}

// Runs on the caller's thread for Save and on the writer thread for background saves. It uses only
// the given snapshot and the two paths set at construction, so it needs no lock.
bool FilePreferenceStore::WriteFile(const PreferenceValues& snapshot, std::string& why) const {
    const auto temp = WriteTemporary(dir, Encode(snapshot), why);
    if (!temp) {
        return false;
    }
    // On POSIX systems rename replaces the target in one step; if it fails, the old file is
    // untouched and only the temporary one is removed.
    if (std::rename(temp->c_str(), file.c_str()) != 0) {
        why = ErrnoText("cannot replace", file);
        std::error_code ec;
        fs::remove(*temp, ec);
        return false;
    }
    SyncDirectory(dir);
    return true;
}

// True means the copy was queued, not that it has been written. A write error therefore surfaces
// on a later call: if the first write fails, the next call queues its copy, returns false with the
// old reason and leaves the store dirty. If that second write succeeds, the call after it returns
// true.
bool FilePreferenceStore::SaveInBackground(std::string* error) {
    if (!saveBlocked.empty()) {
        return SaveFailed(error, saveBlocked);
    }
    std::string lastFailure;
    {
        std::lock_guard lock(writerMutex);
        lastFailure = backgroundError;
        pendingWrite = values; // replaces a copy that has not started writing
        // The thread is started on first use and then kept. It waits for writerMutex until this
        // block ends, so it finds the copy already queued.
        if (!writer.joinable()) {
            writer = std::thread([this] { WriterLoop(); });
        }
    }
    writerWake.notify_all();
    // Until a write succeeds the store counts as unsaved, so quitting still writes it.
    dirty = !lastFailure.empty();
    if (!lastFailure.empty()) {
        return SaveFailed(error, lastFailure);
    }
    return true;
}

void FilePreferenceStore::WriterLoop() {
    std::unique_lock lock(writerMutex);
    for (;;) {
        writerWake.wait(lock, [this] { return pendingWrite.has_value() || stopWriter; });
        // The wait ends for a queued copy or a stop, so an empty queue here can only mean a stop.
        if (!pendingWrite) {
            return; // stopped with nothing left to write
        }
        PreferenceValues snapshot = std::move(*pendingWrite);
        pendingWrite.reset();
        // Set before the lock is released, so WaitForBackgroundSave never finds the queue empty
        // and writing false while a copy is still on its way to disk.
        writing = true;
        lock.unlock();
        std::string why;
        const bool ok = WriteFile(snapshot, why);
        lock.lock();
        writing = false;
        // Holds the result of the latest write only, so a success wipes out an earlier failure.
        backgroundError = ok ? std::string() : why;
        if (!ok) {
            Log::Error("saving preferences in the background failed: " + why);
        }
        // Wakes threads in WaitForBackgroundSave, which wait on the same condition variable.
        writerWake.notify_all();
    }
}

// Returns at once when no background save was ever started. A failed write ends the wait as well,
// so returning does not mean that the values reached the disk.
void FilePreferenceStore::WaitForBackgroundSave() {
    std::unique_lock lock(writerMutex);
    writerWake.wait(lock, [this] { return !pendingWrite && !writing; });
}

} // namespace ww
