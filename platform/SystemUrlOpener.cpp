/*
 * Checks an address with HttpUrl::IsAllowed and hands it to an opener program in a child process.
 * Open first collects children that have ended, then refuses or spawns, and keeps the new pid in
 * children. A refusal and a failed start both log a warning, fill error when it is given and
 * return false.
 */
#include "platform/SystemUrlOpener.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/HttpUrl.h"
#include "platform/Log.h"

extern char** environ;

namespace ww {

SystemUrlOpener::SystemUrlOpener(std::string program) : program(std::move(program)) {}

SystemUrlOpener::~SystemUrlOpener() {
    ReapFinished();
}

void SystemUrlOpener::ReapFinished() {
    for (auto it = children.begin(); it != children.end();) {
        int status = 0;
        const pid_t result = ::waitpid(*it, &status, WNOHANG);
        // waitpid gives 0 while the child still runs, so it stays listed. ECHILD means there is no
        // such child left to wait for; without that test its pid would stay listed for good.
        if (result == *it || (result < 0 && errno == ECHILD)) {
            it = children.erase(it);
        } else {
            ++it;
        }
    }
}

bool SystemUrlOpener::Open(const std::string& url, std::string* error) {
    ReapFinished();
    std::string why;
    if (!HttpUrl::IsAllowed(url, &why)) {
        Log::Warn("url not opened: " + why);
        if (error) {
            *error = why;
        }
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener must not read the game's input or write into its terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string arg0 = program;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int result = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself instead of setting errno, hence
    // strerror(result).
    if (result != 0) {
        why = "cannot start " + program + ": " + std::strerror(result);
        Log::Warn("url not opened: " + why);
        if (error) {
            *error = why;
        }
        return false;
    }
    children.push_back(pid);
    return true;
}

} // namespace ww
