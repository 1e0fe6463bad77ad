#pragma once
// One chapter: chapter n holds the classic level ids 10n to 10n + 9.
#include <string>

struct PackData {
    std::string packName;
    int index = 0;
};
