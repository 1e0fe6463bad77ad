/*
 * Reads WordNet's text database into memory, looks up the meanings of a word and packs collected
 * meanings into one binary file. LoadWordNet has to succeed before Meanings has anything to
 * search. It adds one Part per part of speech in the same order as the SUFFIXES table, so a
 * position in parts also selects the suffix rules. Meanings runs each word through BaseForms to
 * reach the index, then through Gloss to reach the text. Encode uses none of that loaded state and
 * serialises whatever map it is given.
 */
#include "tools/DictionaryFile.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace tools {

namespace {
// Binary mode matters for the data files: the index refers to them by byte position, which newline
// translation would shift.
bool ReadAll(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// The low byte goes first whatever the host's byte order is, so 300 (0x12C) is stored as 2C 01 00
// 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The suffix rules of WordNet's morphology, per part (noun, verb, adjective, adverb).
const std::vector<std::pair<std::string, std::string>> SUFFIXES[4] = {
    {{"s", ""},
     {"ses", "s"},
     {"xes", "x"},
     {"zes", "z"},
     {"ches", "ch"},
     {"shes", "sh"},
     {"men", "man"},
     {"ies", "y"}},
    {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}},
    {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
    {},
};
} // namespace

// A failure returns at once and leaves in parts only the parts of speech read before it.
bool DictionaryFile::LoadWordNet(const std::filesystem::path& folder, std::string* error) {
    static const char* NAMES[4][3] = {{"noun", "noun", "noun"},
                                      {"verb", "verb", "verb"},
                                      {"adj", "adjective", "adj"},
                                      {"adv", "adverb", "adv"}};
    parts.clear();
    for (const auto& names : NAMES) {
        Part part;
        part.name = names[1];
        std::string index, exc;
        const auto indexPath = folder / (std::string("index.") + names[0]);
        const auto dataPath = folder / (std::string("data.") + names[0]);
        if (!ReadAll(indexPath, index) || !ReadAll(dataPath, part.data)) {
            if (error)
                *error = "cannot read " + indexPath.string() + " or " + dataPath.string();
            return false;
        }
        std::istringstream lines(index);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] == ' ')
                continue; // the licence at the top
            // The pointer symbols vary in number, so they are skipped by count to reach the
            // offsets. In "dog n 2 1 @ 2 1 00000010 00000020", two synsets and one pointer mean
            // that "@" is skipped, "2 1" is read as the sense counts, and the offsets 10 and 20
            // remain.
            std::istringstream f(line);
            std::string lemma, pos;
            int synsets = 0, pointers = 0;
            f >> lemma >> pos >> synsets >> pointers;
            std::string skip;
            for (int i = 0; i < pointers; ++i)
                f >> skip;
            int senses = 0, tagged = 0;
            f >> senses >> tagged;
            auto& offsets = part.index[lemma];
            // The order of the line is kept because Meanings takes it as the order of frequency.
            // The stream reads decimal, so leading zeros do not make an offset octal.
            for (int i = 0; i < synsets; ++i) {
                std::uint32_t offset = 0;
                if (f >> offset)
                    offsets.push_back(offset);
            }
        }
        // The exception list is optional: without it, irregular forms just find no entry and
        // BaseForms goes on to the suffix rules.
        if (ReadAll(folder / (std::string(names[2]) + ".exc"), exc)) {
            std::istringstream e(exc);
            for (std::string line; std::getline(e, line);) {
                std::istringstream f(line);
                std::string inflected, base;
                f >> inflected;
                while (f >> base)
                    part.exceptions[inflected].push_back(base);
            }
        }
        parts.push_back(std::move(part));
    }
    return true;
}

// Three steps, each tried only when the one before found nothing: the word itself, its exceptions,
// then the suffix rules. Every form returned is a key of part.index, which lets Meanings call at()
// on it.
std::vector<std::string> DictionaryFile::BaseForms(const Part& part, const std::string& lower,
                                                   std::size_t partIndex) const {
    std::vector<std::string> forms;
    if (part.index.contains(lower))
        return {lower};
    if (auto it = part.exceptions.find(lower); it != part.exceptions.end())
        for (const auto& base : it->second)
            if (part.index.contains(base))
                forms.push_back(base);
    if (!forms.empty())
        return forms;
    // Rules are tried in table order and the first one that yields a known lemma ends the search.
    // For the noun "boxes", "s" gives "boxe", which is no lemma, and "xes" then gives "box".
    // Adverbs have no rules.
    for (const auto& [suffix, ending] : SUFFIXES[partIndex]) {
        if (lower.size() > suffix.size() && lower.ends_with(suffix)) {
            const std::string base = lower.substr(0, lower.size() - suffix.size()) + ending;
            if (part.index.contains(base)) {
                forms.push_back(base);
                break;
            }
        }
    }
    return forms;
}

// The offset must be the start of a line in part.data. An empty result means there is no usable
// definition, and Meanings skips it.
std::string DictionaryFile::Gloss(const Part& part, std::uint32_t offset) const {
    if (offset >= part.data.size())
        return {};
    const auto end = part.data.find('\n', offset);
    const std::string line =
        part.data.substr(offset, end == std::string::npos ? std::string::npos : end - offset);
    const auto bar = line.find(" | ");
    if (bar == std::string::npos)
        return {};
    std::string gloss = line.substr(bar + 3);
    // The definition, without the quoted examples that follow it.
    if (auto quote = gloss.find("; \""); quote != std::string::npos)
        gloss.resize(quote);
    if (!gloss.empty() && gloss[0] == '"')
        return {};
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';'))
        gloss.pop_back();
    // Encode separates fields with tabs and meanings with newlines, so neither may remain inside a
    // gloss.
    for (char& c : gloss)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    // The limit includes the dots: a 450-byte gloss becomes 397 bytes plus three dots, exactly
    // 400.
    if (gloss.size() > MAX_TEXT_BYTES) {
        gloss.resize(MAX_TEXT_BYTES - 3);
        gloss += "...";
    }
    return gloss;
}

std::vector<DictionaryMeaning> DictionaryFile::Meanings(const std::string& upperWord) const {
    std::string lower = upperWord;
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // Each part's senses, most frequent first.
    std::vector<std::vector<DictionaryMeaning>> byPart(parts.size());
    // Shared by all parts, so a gloss reached through two base forms or two parts is kept once,
    // under the first.
    std::set<std::string> seen;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        for (const auto& base : BaseForms(parts[p], lower, p)) {
            for (auto offset : parts[p].index.at(base)) {
                std::string gloss = Gloss(parts[p], offset);
                if (gloss.empty() || !seen.insert(gloss).second)
                    continue;
                byPart[p].push_back({parts[p].name, std::move(gloss)});
            }
        }
    }
    // The first sense of every part, then the second, and so on: a word used mostly as an adverb
    // (DOWN) keeps that sense among its few.
    std::vector<DictionaryMeaning> out;
    // With three noun senses, one verb sense and two adverb senses, the result is noun 1, verb 1,
    // adverb 1, noun 2. A round that adds nothing ends the loop when there are fewer senses than
    // the limit.
    for (std::size_t rank = 0; out.size() < MAX_MEANINGS; ++rank) {
        bool any = false;
        for (std::size_t p = 0; p < byPart.size() && out.size() < MAX_MEANINGS; ++p) {
            if (rank < byPart[p].size()) {
                out.push_back(byPart[p][rank]);
                any = true;
            }
        }
        if (!any)
            break;
    }
    return out;
}

std::string DictionaryFile::Encode(const std::map<std::string, std::vector<DictionaryMeaning>>& entries) {
    std::string index, data;
    // The header takes 16 bytes (8 of signature, two 4-byte numbers) and each index entry 32 (24
    // for the word, then offset and length). Offsets count from the start of the file, so with two
    // words the first block is at 80.
    const std::size_t dataStart = 16 + entries.size() * 32;
    for (const auto& [word, meanings] : entries) {
        std::string block;
        for (const auto& m : meanings)
            block += m.partOfSpeech + "\t" + m.text + "\n";
        std::string padded = word;
        padded.resize(WORD_BYTES, '\0');
        index += padded;
        PutU32(index, static_cast<std::uint32_t>(dataStart + data.size()));
        PutU32(index, static_cast<std::uint32_t>(block.size()));
        data += block;
    }
    std::string out = "WWDICT1\n";
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    // Fills the header up to the 16 bytes that dataStart counts on.
    PutU32(out, 0);
    return out + index + data;
}

} // namespace tools
