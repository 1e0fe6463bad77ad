#pragma once
// One meaning of a word as the dictionary popup shows it: its number in the word's list, where it came
// from, its part of speech (already in parentheses) and its text. statusCode tells a real meaning (0)
// from the stand-ins for a word the service does not know (404) and for a lookup that never reached
// it (-1). Plain data; the dictionary manager makes and owns the lists.
#include <string>

struct WordInkData {
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_NOT_FOUND = 404;
    static constexpr int STATUS_NETWORK = -1;
    static constexpr const char* NOT_FOUND_TEXT = "404 Not Found";

    int position = 0;
    std::string sourceDictionary;
    int statusCode = STATUS_OK;
    std::string partOfSpeech;
    std::string text;

    static WordInkData NotFound(int status) {
        WordInkData record;
        record.statusCode = status;
        record.text = NOT_FOUND_TEXT;
        return record;
    }
};
