// Process start-up: how long the system takes to start a program and reach its main() and exit again,
// which is mostly loading its shared libraries. Runs the game with --help and the floor program
// BareReference with --exit (it links only SDL2 and SDL2_ttf) by turns, prints the median of each and
// their ratio. Numbers only: nothing passes or fails.
//   ProcessStartBench [RUNS [GAME BARE]]   (by default the programs of this build folder)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Paths.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Milliseconds from spawning the program to its end; negative when it could not run or failed.
double RunOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
    const fs::path here = ww::ExecutableDirectory();
    const std::vector<std::string> game = {argc > 3 ? argv[2] : (here.parent_path() / "wordwheel").string(),
                                           "--help"};
    const std::vector<std::string> bare = {argc > 3 ? argv[3] : (here / "BareReference").string(), "--exit"};
    std::vector<double> gameMs, bareMs;
    for (int i = 0; i < runs; ++i) {
        const double g = RunOnce(game), b = RunOnce(bare);
        if (g < 0 || b < 0) {
            std::printf("process_start unavailable (%s or %s did not run)\n", game[0].c_str(),
                        bare[0].c_str());
            return 1;
        }
        gameMs.push_back(g);
        bareMs.push_back(b);
    }
    const double g = Median(gameMs), b = Median(bareMs);
    std::printf("game_process_start_ms %.2f\n", g);
    std::printf("bare_process_start_ms %.2f\n", b);
    std::printf("process_start_ratio_game_to_bare %.2f\n", g / b);
    return 0;
}
