/*
 * Shows one day of the month on display and passes a press on to the screen. Setup does the main
 * work: it asks the CalendarManager whether the day is complete, compares the day with the
 * manager's clock and switches the cell's nodes to match. The manager must therefore have the
 * right month selected before Setup runs.
 */
#include "daily/CalendarItem.h"

#include "daily/CalendarManager.h"
#include "daily/CalendarScreenObj.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "ui/AnimationUtility.h"

bool CalendarItem::Complete() const {
    return completeObj && completeObj->ActiveSelf();
}

void CalendarItem::SetFace(ww::FontFace face) {
    if (!dayInMonth)
        return;
    // Display sets both flags, Regular clears both, and another face gives bold without display.
    dayInMonth->display = face == ww::FontFace::Display;
    dayInMonth->bold = face != ww::FontFace::Regular;
}

void CalendarItem::Setup(int pos, int dayOfMonth, const ww::DateTime& date, CalendarScreenObj& screen) {
    position = pos;
    calendarScreen = &screen;
    day = dayOfMonth;
    if (dayInMonth)
        dayInMonth->text = std::to_string(dayOfMonth);
    // The date's own day is ignored and the time is left at midnight. At 09:00 on 10 May, the cell
    // of the 10th is not later than now and can be pressed, while that of the 11th can't.
    dateTime = ww::DateTime{date.year, date.month, dayOfMonth};
    CalendarManager* calendar = CalendarManager::TryInstance();
    const bool complete = calendar && calendar->CheckDayComplete(dayOfMonth);
    canClick = true;
    const ww::DateTime now = calendar ? calendar->Now() : ww::DateTime{};
    if (dateTime > now) // midnight of the cell's day is still ahead: a future day
        canClick = false;
    if (canPressObj)
        canPressObj->SetActive(canClick);
    if (canNotPressObj)
        canNotPressObj->SetActive(!canClick);
    VisibleCompleteObj(complete);
    if (dayInMonth)
        dayInMonth->color = canClick ? colorNormal : colorLocked;
    SetFace(canClick ? fontNormal : fontLocked);
    if (lockedObj)
        lockedObj->SetActive(canClick);
    // Only the first Setup clears the selection. A later one leaves currentObj as it was but
    // resets the number's colour, so a cell that stays selected needs VisibleCurrent(true) again.
    if (!isTrigger) {
        isTrigger = true;
        VisibleCurrent(false);
    }
}

void CalendarItem::VisibleObj(bool visible) {
    GetNode().SetActive(visible);
}

void CalendarItem::VisibleCurrent(bool visible) {
    if (currentObj)
        currentObj->SetActive(visible);
    // A future day keeps colorLocked whatever its selection, so canClick must already be set by
    // Setup.
    if (dayInMonth && canClick)
        dayInMonth->color = visible ? colorSelected : colorNormal;
}

void CalendarItem::VisibleCompleteObj(bool visible) {
    if (completeObj) {
        completeObj->SetActive(visible);
        // Cells are set up repeatedly, and AnimationComplete may have left the badge at another
        // scale.
        completeObj->Rect().SetLocalScale(1.f);
    }
}

void CalendarItem::AnimationComplete() {
    if (!completeObj)
        return;
    completeObj->SetActive(true);
    completeObj->Rect().SetLocalScale(0.f);
    AnimationUtility::StretchAnimation(*completeObj, PULSE_FROM, 1.f, PULSE_SECONDS, 0.f);
}

void CalendarItem::OnEventPlayClicked() {
    if (canClick && calendarScreen)
        calendarScreen->CellSelected(position);
}
