#include "core/LevelData.h"

#include <cctype>

#include "core/LocalizationManagerBase.h"
#include "core/TextCase.h"
#include "platform/Log.h"

std::vector<std::string> LevelData::Lines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto end = asset.find('\n', start);
        lines.push_back(asset.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::string LevelData::Line(std::size_t index) const {
    auto lines = Lines();
    return index < lines.size() ? lines[index] : std::string();
}

std::string LevelData::GetTitle() {
    if (levelName.empty())
        levelName = Line(0);
    return levelName;
}

namespace {

bool IsWholeNumber(const std::string& line) {
    std::size_t i = 0, n = line.size();
    while (i < n && TextCase::IsWhiteSpace(line[i]))
        ++i;
    while (n > i && TextCase::IsWhiteSpace(line[n - 1]))
        --n;
    if (i < n && (line[i] == '+' || line[i] == '-'))
        ++i;
    if (i >= n)
        return false;
    for (; i < n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(line[i])))
            return false;
    return true;
}

} // namespace

int LevelData::GetWordLength() {
    if (WordsLength > 0)
        return WordsLength;
    const auto lines = Lines();
    int count = 0;
    for (std::size_t i = lines.size(); i-- > 1;) {
        if (TextCase::IsBlank(lines[i]))
            continue;
        if (IsWholeNumber(lines[i]))
            break;
        ++count;
    }
    // A level file without any counted line has no words, not minus one.
    WordsLength = count > 0 ? count - 1 : 0;
    return WordsLength;
}

bool LevelData::IsWin() const {
    for (const auto& w : wordsOnLevel)
        if (!w->IsCompleted())
            return false;
    return true;
}

std::string LevelData::CompletionKey(int modeNumber, int levelId, int language) {
    return "level_" + std::to_string(modeNumber) + "_" + std::to_string(levelId) + "_" +
           std::to_string(language);
}

std::string LevelData::KeyLevelCompleteNormalMode() const {
    return CompletionKey(gameMode, ID, LocalizationManagerBase::CurrentLanguageIndex());
}

WordData* LevelData::SearchWordData(const std::string& selectedWord) const {
    if (TextCase::IsBlank(selectedWord))
        return nullptr;
    const auto wanted = TextCase::ToUpper(selectedWord);
    for (const auto& w : wordsOnLevel)
        if (TextCase::ToUpper(w->word) == wanted)
            return w.get();
    return nullptr;
}

WordData* LevelData::SearchWordDataNotComplete() const {
    for (const auto& w : wordsOnLevel)
        if (!w->IsCompleted())
            return w.get();
    return nullptr;
}

void LevelData::ClearDataWhenReplay() {
    for (auto& w : wordsOnLevel)
        w->Setup();
}

std::optional<LevelDataJson> LevelData::GetLevelDataJson() const {
    if (!levelDataJson)
        return std::nullopt;
    LevelDataJson grid;
    std::string error;
    if (!LevelDataJson::FromJson(*levelDataJson, grid, &error)) {
        ww::Log::Warn("[LevelData] The grid file of level " + std::to_string(ID) +
                      " cannot be read: " + error);
        return std::nullopt;
    }
    return grid;
}
