#pragma once
// The calendar screen ("calendar"): one month as 42 day cells (six weeks, Sunday first), the month's
// progress bar with its reward markers, the selected day and the play button. Browsing back stops at
// the calendar model's limit month; forward it goes on, with locked days and no play button. Coming
// back from a won daily level (CalendarManager::WinAction) it plays the completion sequence, records
// the day and offers the reward the new count unlocks (exact thresholds, then the whole month's
// reward), doubled after a watched video. A day whose level cannot be read leaves the player here with
// the "message" popup. It keeps no saved state: the model does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/ScreenBase.h"

namespace ww {
class Button;
class CanvasGroup;
class Node;
class ParticleBurst;
class Text;
} // namespace ww
class CalendarItem;
class CalendarReward;
class FadeTween;
class LocalizationString;
class ProgressSliderObj;

class CalendarScreenObj : public ww::ScreenBase {
public:
    static constexpr const char* SCREEN_ID = "calendar";
    static constexpr int totalDate = 42;
    static constexpr float SELECT_DELAY = 0.04f;
    static constexpr float DAILY_MODE_AGAIN_DELAY = 0.2f;
    static constexpr float STAR_GROW_SCALE = 4.f, STAR_SECONDS = 0.3f;
    static constexpr float FADE_SECONDS = 0.2f, FADE_DELAY = 0.2f;
    static constexpr float WIN_ICON_PULSE = 1.3f, WIN_ICON_SECONDS = 0.3f;
    static constexpr float PROGRESS_DELAY = 0.02f, REWARD_DELAY = 0.2f;
    static constexpr const char* LEVEL_UNAVAILABLE_TEXT = "dailyunavailable";

    // Makes one day cell under a grid slot (the cell template).
    std::function<CalendarItem&(ww::Node& slot)> calendarItemTemplate;
    std::vector<ww::Node*> calendarContainers;
    std::vector<CalendarItem*> calendarItems;
    ww::Node* buttonPrevMonth = nullptr;
    ProgressSliderObj* progressSliderObj = nullptr;
    ww::Text* dayText = nullptr;
    ww::Text* monthText = nullptr;
    ww::Node* completeObj = nullptr;
    ww::Button* buttonPlay = nullptr;
    std::vector<ww::Button*> buttonsAction;
    ww::ParticleBurst* effectEarnReward = nullptr;
    CalendarReward* finalReward = nullptr;
    std::vector<CalendarReward*> rewards;
    std::vector<float> rangeRewardProgress;
    FadeTween* fadeAnimation = nullptr;
    ww::Node* starWin = nullptr;
    ww::Node* winIcon = nullptr;
    ww::Vec2 originPositionStarWin{};
    std::string x2RewardLocalizationName = "x2reward";
    std::string claimLocalizationName = "claim";
    std::string dailyChallengeLocalizationName = "dailychallenge";
    std::unique_ptr<LocalizationString> x2RewardLocalizationString, claimLocalizationString,
        dailyChallengeLocalizationString, internetLocalizationString, unavailableLocalizationString;
    ww::DateTime currentDateTime;
    int prevCellSelected = -99;
    int currentSelect = -1;
    int currentDay = 0;
    int currentPlay = 0;
    int currentDayComplete = 0;

    // Raised when the screen shows; the header's features that make way for it listen.
    ww::Event<> onShown;

    CalendarScreenObj();
    ~CalendarScreenObj() override;

    int DayInMonth() const;
    bool IsSequencePlaying() const { return sequencePlaying; }

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    void Back() override;
    void OnEventPrevMonth();
    void OnEventNextMonth();
    void OnEventPlayDailyGame();
    void CellSelected(int selected);
    void AnimationDailyComplete();

protected:
    void OnCreated() override;
    void Start() override;

private:
    void MakeTexts();
    void CreateCalendar(std::function<void()> callBack);
    void SetCurrentSelect();
    void RequestCurrentSelect();
    void SetCalendarReward();
    void RefeshRewardPosition();
    void ShowPopUpReward(CalendarReward& reward);
    void SetButtonsInteractable(bool value);
    void FinishSequence();
    void ShowMessage(const std::string& text);
    int FirstShownCell() const;

    bool firstShowing = true;
    bool sequencePlaying = false;
    ww::Connections connections;
};
