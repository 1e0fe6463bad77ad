// wwvalidate: checks data/ the way the game reads it. Usage: wwvalidate DATA_DIR [--blocklist DIR]
#include "tools/LevelValidator.h"

#include <cstdio>
#include <string>

// Takes one data folder and an optional block list folder, runs the validator over them and
// reports to standard output. The exit code is 0 without defects, 1 with defects and 2 for a wrong
// command line, so scripts can tell a bad call from bad data.
int main(int argc, char** argv) {
    std::string dataDir;
    std::string blocklist;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A trailing --blocklist without a folder fails this test and ends in the usage message,
        // as does a second data folder.
        if (a == "--blocklist" && i + 1 < argc) {
            blocklist = argv[++i];
        } else if (!a.empty() && a[0] != '-' && dataDir.empty()) {
            dataDir = a;
        } else {
            std::fprintf(stderr, "usage: wwvalidate DATA_DIR [--blocklist DIR]\n");
            return 2;
        }
    }
    if (dataDir.empty()) {
        std::fprintf(stderr, "usage: wwvalidate DATA_DIR [--blocklist DIR]\n");
        return 2;
    }
    tools::LevelValidator validator(dataDir);
    validator.SetBlocklistDir(blocklist);
    std::vector<tools::LevelValidator::Defect> defects = validator.ValidateAll();
    for (const auto& d : defects) {
        std::printf("%s: %s\n", d.file.c_str(), d.message.c_str());
    }
    for (const auto& s : validator.Summaries()) {
        std::printf("%s: %d classic levels, %d daily levels, %d extra words, %d defects\n",
                    s.language.c_str(), s.classicLevels, s.dailyLevels, s.extraWords, s.defects);
    }
    std::printf("wwvalidate: %zu defects\n", defects.size());
    return defects.empty() ? 0 : 1;
}
