#pragma once
// Adds the feature suggestions: the manager with its nine entries (names, levels, texts, arrows) and
// the popup "suggest", and links the play controller's suggestion hook to it. The features' own looks
// and places are linked by the features' builders (SuggestData's scene objects), which come later.
struct SceneContext;
class SuggestManager;

class SuggestBuilder {
public:
    // Arrows of the popup, by index: pointing down, down-left, down-right, up.
    enum Arrow { ARROW_DOWN = 0, ARROW_DOWN_LEFT = 1, ARROW_DOWN_RIGHT = 2, ARROW_UP = 3 };
    // The entries, by the position the game refers to them.
    enum Entry {
        CALENDAR = 0,
        QUEST = 1,
        BOOSTER_HINT = 2,
        BOOSTER_MAGIC = 3,
        BOOSTER_SHUFFLE = 4,
        BOOSTER_MAGNIFIER = 5,
        EXTRA_WORDS = 6,
        FREE_GOLD = 7,
        VERSUS = 8,
    };

    static SuggestManager& Add(SceneContext& context);
};
