/*
 * Turns the body of a dictionary answer into numbered meaning records, treating the whole body as
 * outside data. Parse first reads the JSON under fixed limits, then walks the array and builds a
 * record from each object, with small helpers that fetch a text member, strip the tags and shorten
 * the result. A bad body ends the parse with an error and no definitions, while a bad member only
 * leaves its own field empty or zero.
 */
#include "services/DictionaryResponse.h"

#include <nlohmann/json.hpp>

#include "platform/JsonLimits.h"

namespace {
// Cuts a UTF-8 text to at most `bytes` without splitting a character.
std::string CutUtf8(std::string text, std::size_t bytes) {
    if (text.size() <= bytes)
        return text;
    // Steps back while the first byte to be dropped is a UTF-8 continuation byte (10xxxxxx). If a
    // two-byte character starts at 4095 and the limit is 4096, the cut moves to 4095 and the
    // character goes whole.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

std::string StringMember(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

std::string DictionaryResponse::RemoveCrossReferences(std::string text) {
    for (const std::string tag : {"<xref>", "</xref>"}) {
        std::string out;
        out.reserve(text.size());
        std::size_t start = 0;
        // Copies the stretches between tags, so "a <xref>cat</xref>" becomes "a cat</xref>" in the
        // first pass and "a cat" in the second.
        for (std::size_t at; (at = text.find(tag, start)) != std::string::npos; start = at + tag.size())
            out.append(text, start, at - start);
        out.append(text, start, std::string::npos);
        text = std::move(out);
    }
    return text;
}

DictionaryResponse::Result DictionaryResponse::Parse(std::string_view body) {
    Result result;
    ww::JsonLimits limits;
    limits.maxBytes = MAX_BYTES;
    limits.maxValues = MAX_VALUES;
    limits.maxMembers = MAX_MEMBERS;
    nlohmann::json root;
    const auto read = ww::ReadJson(body, limits, root);
    if (!read.Ok()) {
        result.error = read.error;
        return result;
    }
    if (!root.is_array()) {
        result.error = "the answer is not a list of definitions";
        return result;
    }
    for (const auto& item : root) {
        if (result.definitions.size() >= MAX_DEFINITIONS)
            break;
        if (!item.is_object())
            continue; // a stray value is no definition
        WordInkData record;
        // Counted from the accepted records, not the array index: in [7, {...}] the object still
        // gets position 1.
        record.position = static_cast<int>(result.definitions.size()) + 1;
        record.sourceDictionary = CutUtf8(StringMember(item, "sourceDictionary"), MAX_TEXT_BYTES);
        if (auto it = item.find("statusCode"); it != item.end() && it->is_number_integer()) {
            const auto status = it->get<long long>();
            // Only a lookup that never reached the server is negative; a served record never is.
            record.statusCode = status >= 0 && status <= 999 ? static_cast<int>(status) : 0;
        }
        // A missing part of speech leaves "()", since the parentheses are added regardless.
        record.partOfSpeech = "(" + CutUtf8(StringMember(item, "partOfSpeech"), MAX_TEXT_BYTES) + ")";
        // The tags go before the cut, so the limit cannot leave half a tag behind.
        record.text = CutUtf8(RemoveCrossReferences(StringMember(item, "text")), MAX_TEXT_BYTES);
        result.definitions.push_back(std::move(record));
    }
    return result;
}
