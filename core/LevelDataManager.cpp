/*
 * Initialize builds the chapters, sizes one extra-word slot per language, loads the current
 * language's list and prepares the level sets still untouched. Start reaches it through a delayed
 * routine, so the getters must also work earlier: GetLevelModeData prepares a set on demand, while
 * GetExtraWords answers with an empty list. Word text flows from LoadExtraWords through
 * ReadExtraWords into a WordList. preparedSets and levelsNormal point into levelsModeDatas, so
 * that vector must not be resized or reordered once a set was handed out.
 */
#include "core/LevelDataManager.h"

#include <algorithm>

#include "core/LocalizationManagerBase.h"
#include "core/TextCase.h"
#include "platform/DataFiles.h"
#include "platform/Log.h"
#include "platform/Services.h"

std::vector<LevelsModeData> LevelDataManager::DefaultLevelSets() {
    // The position here is the language index and must match the order of pathsExtraWord: index 2
    // pairs "levels/de" with "words/de.txt".
    const char* languages[] = {"en", "es", "de", "it"};
    LevelsModeData classic;
    classic.name = "classic";
    classic.gameMode = GameMode::NORMAL;
    classic.totalLevels = CLASSIC_TOTAL_LEVELS;
    LevelsModeData daily;
    daily.name = "daily";
    daily.gameMode = GameMode::DAILY;
    daily.totalLevels = LevelsModeData::COUNT_FILES;
    for (const char* lang : languages) {
        const std::string base = std::string("levels/") + lang;
        classic.pathsLevelData.push_back(base + "/classic");
        classic.pathsLevelGrid.push_back(base + "/classic");
        daily.pathsLevelData.push_back(base + "/daily");
        daily.pathsLevelGrid.push_back(""); // quotations have no grid
    }
    std::vector<LevelsModeData> sets;
    sets.push_back(std::move(classic));
    sets.push_back(std::move(daily));
    return sets;
}

void LevelDataManager::Start() {
    StartRoutine(StartUp());
}

ww::Routine LevelDataManager::StartUp() {
    co_await ww::Wait(START_DELAY);
    Initialize();
}

WordList LevelDataManager::ReadExtraWords(const std::string& text, std::string* error) {
    auto refuse = [&](std::string why) {
        if (error)
            *error = std::move(why);
        return WordList();
    };
    if (error)
        error->clear();
    if (text.size() > MAX_WORD_LIST_BYTES)
        return refuse("larger than " + std::to_string(MAX_WORD_LIST_BYTES) + " bytes");
    // Newlines are counted before any splitting, so an oversized text is refused without building
    // its word vector.
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) > MAX_WORD_LIST_LINES)
        return refuse("more than " + std::to_string(MAX_WORD_LIST_LINES) + " lines");
    std::vector<std::pair<std::string, int>> words;
    int line = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        const auto raw = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto word = TextCase::ToUpper(TextCase::RemoveWhiteSpace(raw));
        if (!word.empty())
            words.emplace_back(word, line); // the first line wins
        ++line;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return WordList::FromWords(std::move(words));
}

void LevelDataManager::Initialize() {
    started = true;
    packsDatas.clear();
    for (int i = 0; i < totalPacksData; ++i)
        packsDatas.push_back(PackData{"", i});

    const int languages = LocalizationManagerBase::LanguagesAvailable();
    // Sized to the larger count so that a language without a path still has a slot: 4 paths and 6
    // languages give 6 slots, the last two staying empty.
    extraWords.assign(std::max(pathsExtraWord.size(), static_cast<std::size_t>(languages)), {});
    if (static_cast<int>(pathsExtraWord.size()) < languages)
        ww::Log::Warn("[LevelDataManager] Extra-word lists are configured for " +
                      std::to_string(pathsExtraWord.size()) + " of " + std::to_string(languages) +
                      " languages");
    extraWordsLanguage = -1;
    LoadExtraWords(LocalizationManagerBase::CurrentLanguageIndex());

    // Sets already prepared by an early caller keep their cache: levels handed out stay valid.
    for (auto& set : levelsModeDatas)
        if (std::find(preparedSets.begin(), preparedSets.end(), &set) == preparedSets.end())
            PrepareSet(set);
}

void LevelDataManager::PrepareSet(LevelsModeData& set) {
    set.Setup(GetServices().files, LocalizationManagerBase::LanguagesAvailable());
    // The address serves as the mark that Setup has run; Initialize skips marked sets.
    preparedSets.push_back(&set);
}

void LevelDataManager::LoadExtraWords(int language) {
    // Recorded before reading, so a missing or refused list is not read and reported again at
    // every GetExtraWords call.
    extraWordsLanguage = language;
    // Emptying the slots also empties any list a caller still references from GetExtraWords.
    for (auto& list : extraWords)
        list = WordList();
    if (language < 0 || language >= static_cast<int>(extraWords.size()) ||
        language >= static_cast<int>(pathsExtraWord.size()))
        return;
    const auto& path = pathsExtraWord[static_cast<std::size_t>(language)];
    auto* files = GetServices().files;
    std::string error;
    auto text = files ? files->ReadText(path, MAX_WORD_LIST_BYTES, &error) : std::nullopt;
    if (text)
        extraWords[static_cast<std::size_t>(language)] = ReadExtraWords(*text, &error);
    // The error is tested first because a refusal by ReadText can also leave no text, which would
    // otherwise be reported as missing.
    if (!error.empty())
        ww::Log::Warn("[LevelDataManager] The extra-word list " + path + " is refused: it is " + error);
    else if (!text)
        ww::Log::Warn("[LevelDataManager] The extra-word list " + path + " is missing");
}

const WordList& LevelDataManager::GetExtraWords() {
    static const WordList none;
    const int language = LocalizationManagerBase::CurrentLanguageIndex();
    // Until Initialize sizes the slots, this test sends callers to the shared empty list.
    if (language < 0 || language >= static_cast<int>(extraWords.size()))
        return none;
    if (started && language != extraWordsLanguage)
        LoadExtraWords(language);
    return extraWords[static_cast<std::size_t>(language)];
}

LevelsModeData* LevelDataManager::GetLevelModeData(GameMode gameMode) {
    for (auto& set : levelsModeDatas)
        if (set.gameMode == gameMode) {
            if (std::find(preparedSets.begin(), preparedSets.end(), &set) == preparedSets.end())
                PrepareSet(set);
            return &set;
        }
    return nullptr;
}

LevelsModeData* LevelDataManager::GetLevelsNormal() {
    // A null result is not remembered: the next call searches again.
    if (!levelsNormal)
        levelsNormal = GetLevelModeData(GameMode::NORMAL);
    return levelsNormal;
}
