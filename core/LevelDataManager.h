#pragma once
// Owns the level sets, the chapters and the extra-word list of the current language. The sets are
// configured here with the folders of the packaged data; levels are read lazily by the sets. Only the
// current language's extra words are held (the four lists took 10 MB as maps of strings): read at
// start-up, and read again when asked for after the language changed, the other list let go. Its
// start-up step runs 0.04 s after it starts, once the language table is in place; a set asked for
// before that is prepared on the spot, so early callers are served the same.
//
// Limits of an extra-word list: MAX_WORD_LIST_BYTES 8 MiB and MAX_WORD_LIST_LINES 1,000,000; the
// largest packaged list (Spanish) holds 73,166 lines in 540 KB. A list past either is refused whole,
// with a message naming the file, and that language has no extra words.
#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ConstValue.h"
#include "core/LevelsModeData.h"
#include "core/PackData.h"
#include "core/SingletonComponent.h"
#include "core/WordList.h"

class LevelDataManager : public SingletonComponent<LevelDataManager> {
public:
    static constexpr float START_DELAY = 0.04f;
    static constexpr int CLASSIC_TOTAL_LEVELS = 1700;
    static constexpr std::size_t MAX_WORD_LIST_BYTES = std::size_t{8} << 20;
    static constexpr std::size_t MAX_WORD_LIST_LINES = 1'000'000;

    int totalPacksData = 170;
    std::vector<LevelsModeData> levelsModeDatas = DefaultLevelSets();
    std::vector<std::string> pathsExtraWord = {"words/en.txt", "words/es.txt", "words/de.txt",
                                               "words/it.txt"};
    // One slot per language; only the current language's is filled.
    std::vector<WordList> extraWords;
    std::vector<PackData> packsDatas;

    const std::vector<PackData>& GetPacksData() const { return packsDatas; }
    int GetTotalPacksData() const { return totalPacksData; }
    int GetTotalLevels() const { return totalPacksData * ConstValue::MAX_LEVEL_IN_PACK; }
    // The extra words of the current language (upper-case word to its line in the list), read when the
    // language changed since they were last read.
    const WordList& GetExtraWords();
    LevelsModeData* GetLevelsNormal();
    LevelsModeData* GetLevelModeData(GameMode gameMode);

    bool IsStarted() const { return started; }
    // The start-up work itself (chapters, extra words, level sets), for the routine and for tests.
    void Initialize();

    // Reads one extra-word list text, as the game does for each language; a text beyond the limits
    // above gives an empty list and, in `error` (when given), why.
    static WordList ReadExtraWords(const std::string& text, std::string* error = nullptr);
    // The classic and daily sets of the four languages with the folders of the packaged data.
    static std::vector<LevelsModeData> DefaultLevelSets();

protected:
    void Start() override;

private:
    ww::Routine StartUp();
    void PrepareSet(LevelsModeData& set);
    // Reads the language's list into its slot and lets the others go.
    void LoadExtraWords(int language);

    LevelsModeData* levelsNormal = nullptr;
    std::vector<LevelsModeData*> preparedSets;
    bool started = false;
    int extraWordsLanguage = -1; // whose list was read last (-1: none yet)
};
