#pragma once
// Introduces the game's features one at a time: each suggestion shows once, as the popup "suggest",
// when the player first reaches it (a level, or an event such as the first extra word), and showing it
// unlocks the feature for good (its unlocked look replaces the locked one). The flag named after the
// suggestion is saved at once, so a suggestion seen is never seen again, even after a crash.
//
// Suggestions asked for while one is on screen wait their turn and show one after another (each
// checked again when its turn comes), so none is marked seen without the player having seen it.
// A suggestion on screen closes when the level is won or left, and the ones waiting are dropped until
// their next trigger. An entry index outside the table is logged and ignored. It judges nothing about the
// features themselves: whether a locked feature can be used is the feature's own business.
#include <deque>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "services/SuggestData.h"

class SuggestPopup;

class SuggestManager : public SingletonComponent<SuggestManager> {
public:
    static constexpr const char* POPUP_ID = "suggest";
    static constexpr float NEXT_IN_LINE_DELAY = 0.3f; // after one suggestion closes, before the next

    std::vector<SuggestData> suggestDatas;

    // Starts the show routine for entry suggest after delay seconds.
    void ActiveSuggest(int suggest, float delay);
    // The feature's unlocked look (no flag, no popup).
    void UnlockSuggest(int suggestUnlockIndex);
    // The level an entry requires (0 for an unknown entry).
    int GetLevelRequest(int suggestUnlockIndex) const;
    bool IsShown(int suggest) const;
    // The popup tells the manager that its suggestion closed.
    void OnSuggestClosed();

protected:
    void Start() override;

private:
    ww::Routine ShowSuggest(int suggest, float delay);
    // Shows entry i now when it qualifies; true when it did.
    bool TryShow(int suggest);
    void ShowLook(SuggestData& data, bool unlocked);
    bool PopupShowing() const;
    bool Valid(int suggest) const;
    void CloseForLevelEnd();

    std::deque<int> waiting;
    ww::Connections connections;
};
