/*
 * Works out directories from the environment, the user database and the location of the
 * executable. For data and art, Candidates builds a list in order of priority and FirstExisting
 * picks from it, so the list can also be had without touching that choice. The save directory is
 * computed directly and is not checked for existence.
 */
#include "platform/Paths.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace ww {
namespace fs = std::filesystem;
namespace {

// Unset and empty variables both come back as an empty string, so callers test just one case.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeDirectory() {
    std::string home = Env("HOME");
    if (!home.empty()) {
        return home;
    }
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may return -1 when there is no fixed limit, hence the fallback size.
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* result = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, so result must be tested too. pw_dir
    // points into buffer; the return copies it before buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir) {
        return result->pw_dir;
    }
    return {};
}

std::vector<fs::path> Candidates(const char* envName, const char* folder, const char* sourceDir) {
    std::vector<fs::path> out;
    // The override comes first but is not binding: if it is no directory, FirstExisting moves on
    // to the next candidate.
    if (const std::string env = Env(envName); !env.empty()) {
        out.emplace_back(env);
    }
    if (const fs::path exe = ExecutableDirectory(); !exe.empty()) {
        out.push_back(exe / folder);
        out.push_back(exe / ".." / folder);
        out.push_back(exe / ".." / ".." / folder);
    }
    if (sourceDir && *sourceDir) {
        out.emplace_back(sourceDir);
    }
    return out;
}

fs::path FirstExisting(const std::vector<fs::path>& candidates) {
    for (const auto& candidate : candidates) {
        // The error_code overload makes an unreadable path count as absent instead of throwing.
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) {
            // Tidies the text only, without resolving links: /opt/game/bin/../data becomes
            // /opt/game/data.
            return candidate.lexically_normal();
        }
    }
    return {};
}

} // namespace

#ifdef WORDWHEEL_SOURCE_DATA_DIR
static constexpr const char* SOURCE_DATA_DIR = WORDWHEEL_SOURCE_DATA_DIR;
#else
static constexpr const char* SOURCE_DATA_DIR = "";
#endif
#ifdef WORDWHEEL_SOURCE_ASSETS_DIR
static constexpr const char* SOURCE_ASSETS_DIR = WORDWHEEL_SOURCE_ASSETS_DIR;
#else
static constexpr const char* SOURCE_ASSETS_DIR = "";
#endif

fs::path DefaultSaveDirectory() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "wordwheel";
    }
    const std::string home = HomeDirectory();
    if (!home.empty()) {
        return fs::path(home) / ".local" / "share" / "wordwheel";
    }
    // Being relative, this result depends on the working directory at the time of use.
    return fs::path(".wordwheel");
}

fs::path ExecutableDirectory() {
    std::error_code ec;
    // Linux exposes the running program as this link; a failed read gives an empty path, and
    // Candidates then leaves out the three folders near the executable.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::vector<fs::path> DataDirectoryCandidates() {
    return Candidates("WORDWHEEL_DATA_DIR", "data", SOURCE_DATA_DIR);
}

std::vector<fs::path> AssetsDirectoryCandidates() {
    return Candidates("WORDWHEEL_ASSETS_DIR", "assets", SOURCE_ASSETS_DIR);
}

fs::path DefaultDataDirectory() {
    return FirstExisting(DataDirectoryCandidates());
}

fs::path DefaultAssetsDirectory() {
    return FirstExisting(AssetsDirectoryCandidates());
}

} // namespace ww
