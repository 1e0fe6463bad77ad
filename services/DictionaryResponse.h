#pragma once
// Reads the online dictionary's answer: a JSON array of definition objects, of which each gives its
// "sourceDictionary", "statusCode", "partOfSpeech" and "text" by name (other members, and members of
// the wrong kind, are ignored). The parser numbers the meanings from 1, wraps the part of speech in
// parentheses and drops the cross-reference tags "<xref>" and "</xref>" from the text.
// A body beyond the limits or that is not such an array is refused whole with a reason: the answer of
// a server is outside data, and a broken one must read as a failed lookup, never as a crash.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "services/WordInkData.h"

class DictionaryResponse {
public:
    // A real answer for one word is a few kilobytes; 200 definitions of a long entry stay under 256 kB.
    static constexpr std::size_t MAX_BYTES = 1024 * 1024;
    static constexpr std::size_t MAX_VALUES = 100'000;
    static constexpr std::size_t MAX_MEMBERS = 64;
    static constexpr std::size_t MAX_DEFINITIONS = 200; // what the request asks for at most
    static constexpr std::size_t MAX_TEXT_BYTES = 4096; // longer texts are cut at a character boundary

    struct Result {
        std::vector<WordInkData> definitions;
        std::string error; // why the body was refused; empty when it was read
        bool Ok() const { return error.empty(); }
    };

    static Result Parse(std::string_view body);
    // The text without every "<xref>" and "</xref>".
    static std::string RemoveCrossReferences(std::string text);
};
