#pragma once
// One feature suggestion: its saved name, when it may show, the feature's locked and unlocked looks
// and where its popup points. The scene objects are optional links that the feature's own builder
// sets; a suggestion without them still shows its text in the middle of the screen.
#include <string>
#include <vector>

namespace ww {
class Button;
class Canvas;
class Node;
class RectTransform;
} // namespace ww

enum class SuggestType { LEVEL_AND_SCREEN = 0, EVENT = 1 };

struct SuggestData {
    std::string suggestName; // also the saved bool key: true once shown
    SuggestType suggestType = SuggestType::LEVEL_AND_SCREEN;
    int levelIDActiveSuggest = 0;
    int levelIDActiveSuggestTestMode = 0;
    bool visibleButtonClosePopup = true;
    std::vector<ww::Node*> lockedObjs, unlockObjs;
    ww::RectTransform* windowSuggestPosition = nullptr;
    ww::Canvas* canvasSuggest = nullptr;
    ww::Button* buttonSuggest = nullptr;
    int showArrowIndex = -1;
    std::string suggestLocalizationName;
};

// What the popup "suggest" is shown with.
struct SuggestOffer {
    SuggestData* data = nullptr;
};
