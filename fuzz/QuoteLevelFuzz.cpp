// A daily level file as the quote mode reads it (daily/QuoteGameMode.h): the file check the game makes,
// then the target words and the quote's tokens. The words are distinct (in any case), without white
// space, of two characters or more, shortest first, and come from the lines between the author and
// the last line; every token is free of white space, a token marked as followed by punctuation is
// followed by exactly one mark, and the tokens give back the quote's words and marks in order.
// Its limits are those of a level file, 64 KiB and 1,000 lines: the inputs may be a little longer.
// libFuzzer: -max_len=66000
#include <algorithm>
#include <cstdint>

#include "core/LevelData.h"
#include "core/TextCase.h"
#include "core/WordData.h"
#include "daily/QuoteGameMode.h"
#include "fuzz/FuzzCheck.h"

namespace {

// Characters as the quote mode counts them (the wheel and the cells take one each).
std::size_t CharacterCount(const std::string& text) {
    return QuoteGameMode::Characters(text).size();
}

bool HasWhiteSpace(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return TextCase::IsWhiteSpace(c); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    if (!LevelData::CheckText(text).empty())
        return 0;
    LevelData level;
    level.asset = text;
    QuoteGameMode::SetUpLevelData(level);
    const auto lines = level.Lines();
    FUZZ_CHECK(level.wordsOnLevel.size() + 4 <= std::max<std::size_t>(lines.size(), 4));
    for (std::size_t i = 0; i < level.wordsOnLevel.size(); ++i) {
        const std::string& word = level.wordsOnLevel[i]->word;
        FUZZ_CHECK(!HasWhiteSpace(word));
        FUZZ_CHECK(CharacterCount(word) >= 2);
        FUZZ_CHECK(!level.wordsOnLevel[i]->completed);
        if (i > 0)
            FUZZ_CHECK(CharacterCount(level.wordsOnLevel[i - 1]->word) <= CharacterCount(word));
        for (std::size_t j = 0; j < i; ++j)
            FUZZ_CHECK(!TextCase::EqualsIgnoreCase(level.wordsOnLevel[j]->word, word));
    }

    const std::string quote = level.GetQuoteFull();
    const auto tokens = QuoteGameMode::SplitQuote(quote);
    const auto& marks = QuoteGameMode::SpecialCharacters();
    std::string joined, expected;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto& [token, followed] = tokens[i];
        FUZZ_CHECK(!HasWhiteSpace(token));
        if (followed) {
            FUZZ_CHECK(i + 1 < tokens.size());
            FUZZ_CHECK(std::find(marks.begin(), marks.end(), tokens[i + 1].first) != marks.end());
            FUZZ_CHECK(!tokens[i + 1].second);
        }
        joined += token;
    }
    for (char c : quote)
        if (!TextCase::IsWhiteSpace(c))
            expected += c;
    FUZZ_CHECK(joined == expected);
    return 0;
}
