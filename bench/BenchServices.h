#pragma once
// What a benchmark program opens before the game's first frame, in the order the game opens it: a
// manual clock, the save store (a folder on disk, or memory when no folder is given), the data
// folder, the random generator, fonts, sprites and sound without a device. It builds no backend and no
// scene and times nothing: the programs time its construction as part of their start-up. Also the two
// small helpers every benchmark program prints with: a median and the peak resident memory.
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/DataFiles.h"
#include "platform/DateTime.h"
#include "platform/FilePreferenceStore.h"
#include "platform/FontLibrary.h"
#include "platform/ManualDateTimeSource.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/SpriteLibrary.h"

struct BenchServices {
    ww::ManualDateTimeSource clock{*ww::DateTime::ParseIso("2026-03-15T10:00:00")};
    std::string prefsMessage;
    std::unique_ptr<ww::PreferenceStore> prefs;
    ww::DataFiles files{ww::DefaultDataDirectory()};
    ww::Random random;
    ww::FontLibrary fonts;
    ww::SpriteLibrary sprites;
    ww::SoundPlayer sound;

    explicit BenchServices(const std::filesystem::path& saveDir, std::uint64_t seed = 1)
        : prefs(OpenPrefs(saveDir, prefsMessage, clock)), random(seed) {
        sound.Open(false, nullptr);
    }

    // The scene's table of these services (network, URLs and ads are the caller's to add).
    ww::Services Table() {
        ww::Services s;
        s.prefs = prefs.get();
        s.files = &files;
        s.random = &random;
        s.clock = &clock;
        s.sound = &sound;
        s.fonts = &fonts;
        s.sprites = &sprites;
        return s;
    }

private:
    static std::unique_ptr<ww::PreferenceStore>
    OpenPrefs(const std::filesystem::path& dir, std::string& message, ww::ManualDateTimeSource& clock) {
        if (dir.empty())
            return std::make_unique<ww::MemoryPreferenceStore>();
        return ww::FilePreferenceStore::Open(dir, &message, &clock);
    }
};

inline double BenchMedian(std::vector<double> v) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline long BenchPeakRssKb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}
