// A level text file, classic or daily (core/LevelData.h): the check the game makes when it reads the
// file, then, for a text it takes, the reading of its lines and its word count. The lines put back
// together are the text, and the count never exceeds the lines that could hold words.
// Its limits are 64 KiB and 1,000 lines: the inputs may be a little longer, so both are crossed.
// libFuzzer: -max_len=66000
#include <algorithm>
#include <cstdint>

#include "core/LevelData.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    if (!LevelData::CheckText(text).empty())
        return 0;
    const auto lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    FUZZ_CHECK(text.size() <= LevelData::MAX_TEXT_BYTES && lineFeeds + 1 <= LevelData::MAX_TEXT_LINES);
    LevelData level;
    level.asset = text;
    const int words = level.GetWordLength();
    const std::vector<std::string> lines = level.Lines();
    FUZZ_CHECK(lines.size() == lineFeeds + 1);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i)
        joined += (i > 0 ? "\n" : "") + lines[i];
    FUZZ_CHECK(joined == text);
    // Between the title and the last line (the wheel letters, or the source of a quote).
    FUZZ_CHECK(words >= 0 && static_cast<std::size_t>(words) + 2 <= std::max<std::size_t>(lines.size(), 2));
    FUZZ_CHECK(level.GetWordLength() == words);
    FUZZ_CHECK(level.GetTitle() == lines[0]);
    FUZZ_CHECK(level.GetQuoteFull() == (lines.size() > 1 ? lines[1] : ""));
    FUZZ_CHECK(level.GetAuthorQuote() == (lines.size() > 2 ? lines[2] : ""));
    return 0;
}
