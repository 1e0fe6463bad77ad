/*
 * Reads the title, quotation, author and word count out of the level text by line position, and
 * answers questions about the target words. The text is split again on each call, while the title
 * and a word count above 0 are kept in levelName and WordsLength, so a later change of asset does
 * not reach them. The searches, IsWin and the replay reset work on wordsOnLevel, which must be
 * filled first: an empty list counts as won.
 */
#include "core/LevelData.h"

#include <cctype>

#include "core/LocalizationManagerBase.h"
#include "core/TextCase.h"
#include "platform/Log.h"

std::vector<std::string> LevelData::Lines() const {
    // A closing line feed yields a last empty line: "a\nb\n" gives "a", "b" and "". An empty text
    // gives one empty line.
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
    // The digits are never converted, so a number of whatever length passes. The cast is needed
    // because isdigit is undefined for negative char values, which UTF-8 bytes can be.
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
    // Runs from the last line down to index 1, so the title is never counted, and stops at the
    // first whole number met from the end. Three non-blank lines after that number give a count of
    // 3 and a result of 2.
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
    // The key follows the language current at the time of the call, so one level has separate
    // completion per language: mode 0, id 12, language 1 gives "level_0_12_1".
    return CompletionKey(gameMode, ID, LocalizationManagerBase::CurrentLanguageIndex());
}

WordData* LevelData::SearchWordData(const std::string& selectedWord) const {
    if (TextCase::IsBlank(selectedWord))
        return nullptr;
    // Completed words are found too, so the caller must check for a repeat. The pointer returned
    // stays owned by wordsOnLevel.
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
    // The words are reset in place, so pointers handed out by the searches stay valid.
    for (auto& w : wordsOnLevel)
        w->Setup();
}

std::optional<LevelDataJson> LevelData::GetLevelDataJson(std::string* error) const {
    if (!levelDataJson)
        return std::nullopt;
    LevelDataJson grid;
    std::string why;
    // A level with no grid file returns above without a warning and without touching `error`; a
    // malformed one does both.
    if (!LevelDataJson::FromJson(*levelDataJson, grid, &why)) {
        ww::Log::Warn("[LevelData] The grid file of level " + std::to_string(ID) + " cannot be read: " + why);
        if (error)
            *error = why;
        return std::nullopt;
    }
    return grid;
}

std::string LevelData::CheckText(std::string_view text) {
    if (text.size() > MAX_TEXT_BYTES)
        return "larger than " + std::to_string(MAX_TEXT_BYTES) + " bytes";
    // Starts at 1 because n line feeds make n + 1 lines, as in Lines(): 999 feeds pass, the
    // 1,000th is refused.
    std::size_t lines = 1;
    for (char c : text)
        if (c == '\n' && ++lines > MAX_TEXT_LINES)
            return "more than " + std::to_string(MAX_TEXT_LINES) + " lines";
    return {};
}
