#pragma once
// List shuffling and letter-case queries. Shuffle draws from the game's one generator (RandomUtility),
// so a fixed seed gives the same order; it changes nothing but the order of the list.
#include <string_view>
#include <vector>

#include "ui/RandomUtility.h"

class Extensions {
public:
    // Uniform Fisher-Yates in place: for n from the count down to 2, swap element n-1 with one drawn
    // from [0, n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        RandomUtility::Generator().Shuffle(list);
    }
    // True when no character is lower case (digits and signs count for both).
    static bool IsUpper(std::string_view text);
    // True when no character is upper case.
    static bool IsLower(std::string_view text);
};
