/*
 * Shows one month of daily levels and carries a won day from the level back into the records. Show
 * builds the cells once and has CreateCalendar fill them for currentDateTime; a short delay later
 * SetCurrentSelect picks the day to offer. Playing starts that day's level, and the win event runs
 * AnimationDailyComplete, which records the day and may offer a reward. The steps share the
 * displayed month, the selected cell, its 0-based day and the cell last played, so sequencePlaying
 * blocks browsing and playing until FinishSequence clears it.
 */
#include "daily/CalendarScreenObj.h"

#include "core/GameManager.h"
#include "core/GameMode.h"
#include "core/LevelData.h"
#include "daily/CalendarItem.h"
#include "daily/CalendarManager.h"
#include "daily/CalendarReward.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/ScreenNavigator.h"
#include "platform/SoundPlayer.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "progression/GiftManager.h"
#include "progression/GiftType.h"
#include "progression/RewardPopup.h"
#include "progression/ThemeManager.h"
#include "services/LocalizationString.h"
#include "ui/AnimationUtility.h"
#include "ui/FadeTween.h"
#include "ui/MenuScreenObj.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/ProgressSliderObj.h"
#include "ui/TopUIActive.h"

using PopUpFrameWork::PopupManager;

CalendarScreenObj::CalendarScreenObj() {
    screenId = SCREEN_ID;
}

CalendarScreenObj::~CalendarScreenObj() = default;

void CalendarScreenObj::OnCreated() {
    if (CalendarManager* calendar = CalendarManager::TryInstance())
        currentDateTime = calendar->Now();
    // Subscribed at once: a won daily level comes back to this screen whenever it was started.
    connections.Add(CalendarManager::WinAction.Subscribe([this] { AnimationDailyComplete(); }));
}

void CalendarScreenObj::Start() {
    // The win animation leaves the star at the win icon, so its resting place is kept here for the
    // next run to start from.
    if (starWin)
        originPositionStarWin = starWin->Rect().AnchoredPosition();
}

void CalendarScreenObj::MakeTexts() {
    // The screen starts hidden, so its texts are made when it first shows, when the language table
    // has long been loaded; from then on they follow language changes.
    if (dailyChallengeLocalizationString)
        return;
    // All five texts are made together, which is why the guard above tests just one of them.
    x2RewardLocalizationString = std::make_unique<LocalizationString>(x2RewardLocalizationName);
    claimLocalizationString = std::make_unique<LocalizationString>(claimLocalizationName);
    dailyChallengeLocalizationString = std::make_unique<LocalizationString>(dailyChallengeLocalizationName);
    internetLocalizationString = std::make_unique<LocalizationString>("noconnection");
    unavailableLocalizationString = std::make_unique<LocalizationString>(LEVEL_UNAVAILABLE_TEXT);
}

int CalendarScreenObj::DayInMonth() const {
    return ww::DateTime::DaysInMonth(currentDateTime.year, currentDateTime.month);
}

void CalendarScreenObj::Show(bool back, bool immediate) {
    MakeTexts();
    if (ThemeManager* theme = ThemeManager::TryInstance())
        theme->ChangeTheme(true);
    if (TopUIActive* header = TopUIActive::TryInstance()) {
        header->ShowHeaderInfor({dailyChallengeLocalizationString
                                     ? dailyChallengeLocalizationString->GetLocalizationText()
                                     : std::string()});
        // The bar's back button leads back to the menu, as the back key does.
        header->ShowButtonsHeader({HeaderButton::Back});
    }
    if (effectEarnReward)
        effectEarnReward->GetNode().SetActive(false);
    ww::ScreenBase::Show(back, immediate);
    // The cells are made once. Later showings reuse them and keep the month last browsed, while
    // CreateCalendar below refreshes their contents.
    if (firstShowing) {
        firstShowing = false;
        for (ww::Node* slot : calendarContainers) {
            if (!calendarItemTemplate)
                break;
            CalendarItem& item = calendarItemTemplate(*slot);
            item.GetNode().Rect().SetLocalScale(1.f);
            item.GetNode().Rect().SetLocalRotation(0.f);
            calendarItems.push_back(&item);
        }
        // The clock is read again because the first showing can come long after OnCreated.
        if (CalendarManager* calendar = CalendarManager::TryInstance())
            currentDateTime = calendar->Now();
        // The selection needs the month record that CreateCalendar makes current just below; the
        // 0.04 s delay lets it run after that.
        RequestCurrentSelect();
    }
    CreateCalendar({});
    onShown.Invoke();
}

void CalendarScreenObj::CreateCalendar(std::function<void()> callBack) {
    CalendarManager* calendar = CalendarManager::TryInstance();
    if (!calendar)
        return;
    // The model must switch to this month first: the record read next, and later the one
    // SetCurrentSelect and the win sequence read, is the model's current one.
    calendar->SetCalendarData(currentDateTime);
    const CalendarData* record = calendar->GetCurrentCalendarData();
    currentDayComplete = record ? record->GetTotalDayComplete() : 0;
    const ww::DateTime first{currentDateTime.year, currentDateTime.month, 1};
    const int k = CalendarManager::GetDayofWeek(first.DayOfWeek());
    const int length = DayInMonth();
    for (std::size_t p = 0; p < calendarItems.size(); ++p) {
        CalendarItem& item = *calendarItems[p];
        item.VisibleObj(false);
        // k is the cell of day 1. With k = 3 and 31 days, cell 3 shows day 1 and cell 33 shows day
        // 31, while cells 0 to 2 and 34 to 41 stay hidden. The cast keeps the sum signed, so cells
        // before the first day give zero or less.
        const int day = static_cast<int>(p) - k + 1;
        if (day >= 1 && day <= length) {
            item.VisibleObj(true);
            item.Setup(static_cast<int>(p), day, currentDateTime, *this);
        }
    }
    // The callback runs when the cells already hold the new month, so it can clear the old
    // highlight on them.
    if (callBack)
        callBack();
    // This active flag is also the guard in OnEventPrevMonth, so hiding the button is what stops
    // browsing at the limit.
    if (buttonPrevMonth)
        buttonPrevMonth->SetActive(!calendar->TimeLimit(currentDateTime));
    // The thresholds must be set before the markers are placed, since RefeshRewardPosition reads
    // each marker's DayComplete.
    SetCalendarReward();
    RefeshRewardPosition();
    if (monthText)
        monthText->text = calendar->MonthName(currentDateTime.month) + " " + std::to_string(currentDateTime.year);
}

int CalendarScreenObj::FirstShownCell() const {
    const ww::DateTime first{currentDateTime.year, currentDateTime.month, 1};
    return CalendarManager::GetDayofWeek(first.DayOfWeek());
}

void CalendarScreenObj::RequestCurrentSelect() {
    Delay(SELECT_DELAY, [this] { SetCurrentSelect(); });
}

void CalendarScreenObj::SetCurrentSelect() {
    CalendarManager* calendar = CalendarManager::TryInstance();
    if (!calendar)
        return;
    const ww::DateTime now = calendar->Now();
    // Months, not elapsed days, tell past, present and future apart: the present month stays the
    // present one however long the game has run.
    const int months = CalendarManager::MonthsBetween(currentDateTime.year, currentDateTime.month, now.year, now.month);
    currentSelect = -2;
    int day = -1;
    const CalendarData* record = calendar->GetCurrentCalendarData();
    if (record && months > 0)
        day = record->GetDayNotComplete(-1);
    else if (record && months == 0)
        day = record->GetDayNotComplete(now.day - 1);
    // A 0-based day is expected here, so 0 is the first of the month and a negative value means
    // there is no day to offer.
    if (buttonPlay)
        buttonPlay->GetNode().SetActive(day >= 0);
    if (day >= 0) {
        // The member is set before the call because CellSelected clears the selection while it is
        // -2. Day index 4 with day 1 in cell 3 gives cell 7, which CreateCalendar filled with day
        // 7 - 3 + 1 = 5.
        currentSelect = day + FirstShownCell();
        CellSelected(currentSelect);
    } else {
        CellSelected(-2);
    }
}

void CalendarScreenObj::CellSelected(int selected) {
    // Out-of-range indexes give null, which covers the markers -2 (no selection) and -99 (no
    // previous cell).
    auto cellAt = [this](int i) -> CalendarItem* {
        return i >= 0 && i < static_cast<int>(calendarItems.size()) ? calendarItems[static_cast<std::size_t>(i)]
                                                                    : nullptr;
    };
    // The member is tested, not the argument: while it is -2, a call with any cell clears the
    // selection. A month without an offered day therefore accepts no other choice.
    if (currentSelect == -2) {
        if (CalendarItem* prev = cellAt(prevCellSelected))
            prev->VisibleCurrent(false);
        if (completeObj)
            completeObj->SetActive(false);
        if (dayText)
            dayText->text.clear();
        // -99 matches no cell, so the next selection takes the full path and rewrites the day
        // text, even if it lands on the same cell index in another month.
        prevCellSelected = -99;
        return;
    }
    CalendarItem* cell = cellAt(selected);
    if (!cell)
        return;
    // The played cell is remembered apart from the selection, so the win sequence knows which cell
    // to animate.
    currentPlay = selected;
    currentSelect = selected;
    // Cells carry 1-based days; currentDay is the 0-based index that LevelOfDay and
    // UpdateDayComplete receive.
    currentDay = cell->DayInfor() - 1;
    if (completeObj)
        completeObj->SetActive(cell->Complete());
    if (prevCellSelected == selected) {
        cell->VisibleCurrent(true);
        return;
    }
    if (CalendarItem* prev = cellAt(prevCellSelected))
        prev->VisibleCurrent(false);
    if (dayText)
        dayText->text = std::to_string(cell->DayInfor());
    prevCellSelected = selected;
    cell->VisibleCurrent(true);
}

void CalendarScreenObj::OnEventPrevMonth() {
    if (!buttonPrevMonth || !buttonPrevMonth->ActiveSelf() || sequencePlaying)
        return;
    // The day can shrink on the way: 31 March becomes 28 or 29 February, and stepping forward
    // again does not bring back the 31.
    currentDateTime = CalendarManager::AddMonths(currentDateTime, -1);
    CreateCalendar([this] {
        // The old cell index would mean a different day in the new month, so it is dropped first.
        // Until the delayed pick, the -2 also makes OnEventPlayDailyGame return early.
        currentSelect = -2;
        CellSelected(-2);
        RequestCurrentSelect();
    });
}

void CalendarScreenObj::OnEventNextMonth() {
    // The month must stay put during the win sequence, whose later steps still use currentDay,
    // currentPlay and the length of the displayed month.
    if (sequencePlaying)
        return;
    currentDateTime = CalendarManager::AddMonths(currentDateTime, 1);
    CreateCalendar([this] {
        currentSelect = -2;
        CellSelected(-2);
        RequestCurrentSelect();
    });
}

void CalendarScreenObj::ShowMessage(const std::string& text) {
    if (PopupManager* popups = PopupManager::TryInstance())
        popups->Show(MessagePopup::POPUP_ID, MessageOffer{text});
}

void CalendarScreenObj::OnEventPlayDailyGame() {
    GameManager* game = GameManager::TryInstance();
    CalendarManager* calendar = CalendarManager::TryInstance();
    if (!game || !calendar || currentSelect < 0 || sequencePlaying)
        return;
    if (game->PrevDoubleClick())
        return;
    if (game->IsNoInternet()) {
        ShowMessage(internetLocalizationString ? internetLocalizationString->GetLocalizationText() : "");
        return;
    }
    // LevelOfDay may draw a level and save it, so it is asked last, after the connection check and
    // only when the daily mode is registered.
    LevelData* level = game->GetRegisteredMode(GameMode::DAILY) ? calendar->LevelOfDay(currentDay) : nullptr;
    if (!level) {
        // A missing or unreadable daily file (or no quote mode): the player stays on the calendar.
        ww::Log::Error("[CalendarScreenObj] The level of day " + std::to_string(currentDay + 1) +
                       " cannot be played; staying on the calendar.");
        ShowMessage(unavailableLocalizationString ? unavailableLocalizationString->GetLocalizationText() : "");
        return;
    }
    game->SetGameMode(GameMode::DAILY);
    currentPlay = currentSelect;
    // Hide sets the mode to NORMAL when this screen goes away, so DAILY is set again 0.2 s later.
    // The task belongs to the game manager because Hide stops this screen's own tasks.
    game->Delay(DAILY_MODE_AGAIN_DELAY, [game] { game->SetGameMode(GameMode::DAILY); });
    game->PlayGameSelectedLevel(level);
}

void CalendarScreenObj::SetCalendarReward() {
    CalendarManager* calendar = CalendarManager::TryInstance();
    if (!calendar)
        return;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // The two tables are matched to the markers by index; a marker beyond the end of a table
        // gets 0 instead of an out-of-range read.
        const int gold = i < calendar->GOLD_REWARD_CALENDAR.size() ? calendar->GOLD_REWARD_CALENDAR[i] : 0;
        const int days = i < calendar->DAY_COMPLETED_EARN_REWARD_CALENDAR.size()
                             ? calendar->DAY_COMPLETED_EARN_REWARD_CALENDAR[i]
                             : 0;
        rewards[i]->Setup(gold, days);
    }
    // The final threshold is the length of the displayed month, so it changes from 28 to 31 with
    // browsing.
    if (finalReward)
        finalReward->Setup(calendar->GOLD_REWARD_FINAL_DAILY, DayInMonth());
}

void CalendarScreenObj::RefeshRewardPosition() {
    const int days = DayInMonth();
    if (progressSliderObj)
        progressSliderObj->SetUp(days, currentDayComplete);
    if (progressSliderObj && progressSliderObj->progressImage) {
        const ww::RectTransform& fill = progressSliderObj->progressImage->GetNode().Rect();
        // Markers stand centred on their threshold along the fill, in the bar's own space.
        const float w = fill.Size().x;
        // Adding the rectangle's own left offset to the fill's position gives the left edge
        // wherever the pivot lies.
        const float x = fill.LocalPosition().x + fill.LocalRect().x; // the fill's left edge
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            CalendarReward& r = *rewards[i];
            ww::RectTransform& rect = r.GetNode().Rect();
            const float offset = i < rangeRewardProgress.size() ? rangeRewardProgress[i] : 0.f;
            // A threshold above the month's length is held at the right end. With a fill 300 wide,
            // 30 days, threshold 7 and no offset, the marker stands 70 from the left edge.
            const float t = static_cast<float>(std::min(r.DayComplete(), days));
            rect.SetAnchoredPosition({x + w / static_cast<float>(days) * t + offset, rect.AnchoredPosition().y});
            r.SetComplete(currentDayComplete >= r.DayComplete());
        }
    }
    if (finalReward)
        finalReward->SetComplete(currentDayComplete == days);
}

void CalendarScreenObj::SetButtonsInteractable(bool value) {
    if (buttonPlay)
        buttonPlay->SetInteractable(value);
    // Entries of buttonsAction are used without a null test, so the list must hold real buttons;
    // buttonPlay may be missing.
    for (ww::Button* b : buttonsAction)
        b->SetInteractable(value);
}

void CalendarScreenObj::AnimationDailyComplete() {
    CalendarManager* calendar = CalendarManager::TryInstance();
    GameManager* game = GameManager::TryInstance();
    if (!calendar || !starWin || !winIcon)
        return;
    // The lock is set before the first animation and lasts through the nested callbacks;
    // FinishSequence releases it at the end, or Hide does if the screen closes first.
    sequencePlaying = true;
    SetButtonsInteractable(false);
    if (game)
        game->SetAnimationPlaying(true);
    starWin->SetActive(true);
    starWin->Rect().SetAnchoredPosition(originPositionStarWin);
    if (ww::SoundPlayer* sound = GetServices().sound)
        sound->Play("star");
    starWin->Rect().SetLocalScale(0.f);
    if (fadeAnimation) {
        fadeAnimation->value = 1.f;
        fadeAnimation->animDuration = FADE_SECONDS;
        fadeAnimation->delay = FADE_DELAY;
        fadeAnimation->Play({});
    }
    // The star grows to 4 times its size in 0.3 s, then shrinks to 1 while flying to the icon in
    // another 0.3 s. The day is recorded on landing, about 0.6 s after the start, and the reward
    // check follows 0.2 s later.
    AnimationUtility::Scale(*starWin, STAR_GROW_SCALE, STAR_SECONDS, 0.f, [this, calendar] {
        if (fadeAnimation) {
            fadeAnimation->value = 0.f;
            fadeAnimation->Play({});
        }
        AnimationUtility::Scale(*starWin, 1.f, STAR_SECONDS, 0.f);
        AnimationUtility::Move(*starWin, winIcon->Rect().WorldPosition(), STAR_SECONDS, 0.f, [this, calendar] {
            starWin->Rect().SetLocalScale(0.f);
            CalendarData* record = calendar->GetCurrentCalendarData();
            // The old state must be read before UpdateDayComplete changes it. A replayed day that
            // was already complete neither raises the count nor offers a reward again.
            const bool wasComplete = record && record->GetDayComplete(currentDay);
            calendar->UpdateDayComplete(currentDay);
            if (!wasComplete && record)
                ++currentDayComplete;
            if (currentPlay >= 0 && currentPlay < static_cast<int>(calendarItems.size()))
                calendarItems[static_cast<std::size_t>(currentPlay)]->AnimationComplete();
            // Requested after the day is recorded, so the pick works on the updated record.
            RequestCurrentSelect();
            AnimationUtility::StretchAnimation(*winIcon, WIN_ICON_PULSE, 1.f, WIN_ICON_SECONDS, 0.f);
            const int total = record ? record->GetTotalDayComplete() : 0;
            if (progressSliderObj)
                progressSliderObj->UpdateProgress(total, PROGRESS_DELAY);
            Delay(REWARD_DELAY, [this, calendar, wasComplete] {
                if (!wasComplete) {
                    // A threshold reward is tried first and the whole-month reward only when none
                    // applies, so one win opens at most one offer.
                    const auto [index, gold] = calendar->CanEarnReward(currentDayComplete);
                    if (gold > 0 && index >= 0 && index < static_cast<int>(rewards.size()))
                        ShowPopUpReward(*rewards[static_cast<std::size_t>(index)]);
                    else if (currentDayComplete == DayInMonth() && finalReward)
                        ShowPopUpReward(*finalReward);
                }
                // The lock is released whether or not a reward was offered.
                FinishSequence();
            });
        });
    });
}

void CalendarScreenObj::FinishSequence() {
    sequencePlaying = false;
    if (GameManager* game = GameManager::TryInstance())
        game->SetAnimationPlaying(false);
    SetButtonsInteractable(true);
}

void CalendarScreenObj::ShowPopUpReward(CalendarReward& reward) {
    if (effectEarnReward) {
        effectEarnReward->GetNode().SetActive(true);
        if (reward.GetGoldPonit())
            effectEarnReward->GetNode().Rect().SetWorldPosition(reward.GetGoldPonit()->Rect().WorldPosition());
        effectEarnReward->Play();
    }
    PopupManager* popups = PopupManager::TryInstance();
    if (!popups)
        return;
    CalendarReward* marker = &reward;
    // The amount is fixed when the offer is made, so a later Setup of the marker does not change
    // what the buttons pay.
    const int gold = reward.GetGoldReward();
    // The buttons run after this method has returned, so pointer and amount are captured by value.
    // Doubling is passed on as a flag; gold stays the single amount.
    auto pay = [marker, gold](bool doubled) {
        if (GiftManager* gifts = GiftManager::TryInstance())
            gifts->EarnGiftReward(GiftManager::GIFT_GOLD, doubled, gold,
                                  marker->GetGoldPonit() ? &marker->GetGoldPonit()->Rect() : nullptr);
        marker->SetComplete(true);
    };
    RewardOffer offer;
    offer.buttons = {
        {x2RewardLocalizationString ? x2RewardLocalizationString->GetLocalizationText() : "", ButtonAction::X2,
         [pay] { pay(true); }},
        {claimLocalizationString ? claimLocalizationString->GetLocalizationText() : "", ButtonAction::CLAIM,
         [pay] { pay(false); }}};
    offer.giftType = GiftType::OTHER;
    offer.rewardText = std::to_string(gold);
    if (reward.GetGoldIcon())
        offer.icon = reward.GetGoldIcon()->sprite;
    popups->Show(RewardPopup::POPUP_ID, offer);
}

void CalendarScreenObj::Hide(bool back, bool immediate) {
    StopAllTasks();
    // Stopping the tasks can drop the step that would have called FinishSequence; without this
    // call the buttons and the game's animation flag would stay locked.
    if (sequencePlaying)
        FinishSequence();
    if (GameManager* game = GameManager::TryInstance())
        game->SetGameMode(GameMode::NORMAL);
    ww::ScreenBase::Hide(back, immediate);
}

void CalendarScreenObj::Back() {
    PopupManager* popups = PopupManager::TryInstance();
    // An open popup takes the back action first: it is closed and the calendar stays. Without one,
    // the menu is shown.
    if (popups && popups->IsPopupOpen()) {
        popups->OnEventHideLastPopup();
        if (GameManager* game = GameManager::TryInstance())
            game->SetGameMode(GameMode::NORMAL);
    } else if (ww::ScreenNavigator* nav = Navigator()) {
        nav->Show(MenuScreenObj::SCREEN_ID, true, false);
    }
    StopAllTasks();

}
