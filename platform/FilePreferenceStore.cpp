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

std::string ErrnoText(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Reads the whole file; an empty optional with `error` set when it cannot be read.
std::optional<std::string> ReadFile(const fs::path& path, std::string& error) {
    std::error_code ec;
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

// Checks the shape of the file and fills `out`; `error` tells the first thing that is wrong.
bool Decode(const std::string& text, PreferenceValues& out, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "it is not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "it is not a JSON object";
        return false;
    }
    PreferenceValues values;
    if (const auto it = doc.find("strings"); it != doc.end()) {
        if (!it->is_object()) {
            error = "\"strings\" is not an object";
            return false;
        }
        for (const auto& [key, value] : it->items()) {
            if (!value.is_string()) {
                error = "\"strings\" member \"" + key + "\" is not a string";
                return false;
            }
            values.SetString(key, value.get<std::string>());
        }
    }
    if (const auto it = doc.find("ints"); it != doc.end()) {
        if (!it->is_object()) {
            error = "\"ints\" is not an object";
            return false;
        }
        for (const auto& [key, value] : it->items()) {
            if (!value.is_number_integer()) {
                error = "\"ints\" member \"" + key + "\" is not an integer";
                return false;
            }
            const bool isUnsigned = value.is_number_unsigned();
            const auto number = isUnsigned ? 0 : value.get<std::int64_t>();
            if (isUnsigned ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                           : (number < INT_MIN || number > INT_MAX)) {
                error = "\"ints\" member \"" + key + "\" is out of range";
                return false;
            }
            if (values.HasKey(key)) {
                error = "key \"" + key + "\" is both a string and an int";
                return false;
            }
            values.SetInt(key, isUnsigned ? static_cast<int>(value.get<std::uint64_t>())
                                          : static_cast<int>(number));
        }
    }
    out = std::move(values);
    return true;
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
#endif
    std::error_code ec;
    if (fs::exists(to, ec)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Moves the broken file to the first free name `prefs.json.broken-<stamp>[-N]`.
std::optional<fs::path> MoveAside(const fs::path& file, const DateTime& now) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string base = file.string() + ".broken-" + stamp;
    for (int n = 0; n < 1000; ++n) {
        const fs::path target = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (RenameNoReplace(file, target)) {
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
        if (name.rfind(TEMP_PREFIX, 0) == 0) {
            fs::remove(entry.path(), ec);
        }
    }
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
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

} // namespace

FilePreferenceStore::FilePreferenceStore(Token, fs::path dir, fs::path file)
    : dir(std::move(dir)), file(std::move(file)) {}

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
    RemoveStaleTemporaries(dir);

    if (!fs::exists(fs::symlink_status(store->file, ec))) {
        return store;
    }
    std::string problem;
    std::optional<std::string> text = ReadFile(store->file, problem);
    if (text && Decode(*text, store->values, problem)) {
        return store;
    }
    const SystemDateTimeSource systemClock;
    const DateTime now = clock ? clock->Now() : systemClock.Now();
    std::string report = "the save file " + store->file.string() + " could not be used (" + problem + ")";
    if (const auto moved = MoveAside(store->file, now)) {
        report += "; it was kept as " + moved->string() + " and the game starts from an empty store";
    } else {
        report += "; it could not be moved aside (" + std::string(std::strerror(errno)) +
                  "), so nothing will be saved over it in this run";
        store->saveBlocked = report;
    }
    Log::Error(report);
    if (message) {
        *message = report;
    }
    return store;
}

FilePreferenceStore::~FilePreferenceStore() {
    if (dirty) {
        std::string error;
        if (!Save(&error)) {
            Log::Error("preferences were not saved on exit: " + error);
        }
    }
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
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
    nlohmann::json doc = nlohmann::json::object();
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

bool FilePreferenceStore::Save(std::string* error) {
    auto fail = [&](const std::string& text) {
        Log::Error("saving preferences failed: " + text);
        if (error) {
            *error = text;
        }
        return false;
    };
    if (!saveBlocked.empty()) {
        return fail(saveBlocked);
    }
    const std::string text = Encode();
    std::string tempName = (dir / (std::string(TEMP_PREFIX) + "XXXXXX")).string();
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0) {
        return fail(ErrnoText("cannot create a temporary file in", dir));
    }
    const fs::path temp(tempName);
    auto abandon = [&](const std::string& why) {
        std::error_code ec;
        fs::remove(temp, ec);
        return fail(why);
    };
    // mkstemp makes the file 0600; the store holds nothing secret, but it is the player's own file.
    if (!WriteAll(fd, text)) {
        const std::string why = ErrnoText("cannot write", temp);
        ::close(fd);
        return abandon(why);
    }
    if (::fsync(fd) != 0) {
        const std::string why = ErrnoText("cannot flush", temp);
        ::close(fd);
        return abandon(why);
    }
    if (::close(fd) != 0) {
        return abandon(ErrnoText("cannot close", temp));
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        return abandon(ErrnoText("cannot replace", file));
    }
    // The rename itself must reach the disk too, or a power cut could bring the old file back.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    dirty = false;
    return true;
}

} // namespace ww
