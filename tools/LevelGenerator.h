#pragma once

#include "tools/CrosswordBuilder.h"
#include "tools/Language.h"
#include "tools/LevelFiles.h"
#include "tools/WordSources.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tools {

// Quality figures of one chapter (ten levels), averaged over its levels.
struct ChapterQuality {
    int chapter = 0;
    double words = 0;
    double wheel = 0;
    double lines = 0;
    double cells = 0;
    double crossingsPerWord = 0;
    double density = 0;
};

// Makes the classic level sequence of one language: picks a distinct wheel (letter set) for every level
// along a difficulty ramp, chooses the common words it can form and lays them out as one crossword. The
// same words and seed give the same levels whatever the number of threads. It writes no files.
class LevelGenerator {
public:
    int LEVELS = 1700;
    int LEVELS_PER_CHAPTER = 10;
    int MIN_WORDS = 3;
    // The first chapter keeps its planned order: it teaches the game with the smallest wheels.
    int FIRST_CHAPTER_LEVELS = 10;
    // How many words' worth the planned position counts when the sequence is put in ramp order. At 0
    // the word count alone decides and levels of equal count keep their planned (commonness) order.
    double RAMP_POSITION_WEIGHT = 0.0;
    // How much rarer a wheel counts for each word it forms below what its size usually gives.
    int MISSING_WORD_RANK = 150;
    unsigned THREADS = 0; // 0: one per core

    // What a level asks for: its wheel size and how many words it should have.
    struct Plan {
        int wheel = 4;
        int minWords = 3;
        int maxWords = 4;
    };
    static Plan PlanFor(int levelId);

    using Progress = std::function<void(int done, int total)>;
    std::vector<ClassicLevel> MakeClassic(const LanguageWords& words, uint64_t seed,
                                          std::vector<std::string>& messages,
                                          const Progress& progress = {}) const;

    static std::vector<ChapterQuality> Quality(const std::vector<ClassicLevel>& levels, int levelsPerChapter);

    // The seeded wheel order of a level's letters and its coin cells, public for tests.
    static std::u32string ShuffleWheel(const std::u32string& letters, uint64_t seed);
    static std::vector<std::vector<bool>> PlaceCoins(const Crossword& board, uint64_t seed);
};

} // namespace tools
