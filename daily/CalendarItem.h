#pragma once
// One day cell of the calendar grid: the day number, whether the day is done, whether it can be
// pressed (a day after today cannot) and the selection marker. A press of a pressable cell goes to the
// screen; the cell never starts a level.
#include "core/MonoHandler.h"
#include "platform/DateTime.h"
#include "platform/FontFace.h"
#include "platform/Math.h"

namespace ww {
class Node;
class Text;
} // namespace ww
class CalendarScreenObj;

class CalendarItem : public MonoHandler {
public:
    static constexpr float PULSE_FROM = 1.2f, PULSE_SECONDS = 0.3f;

    ww::Node* completeObj = nullptr;
    ww::Node* canPressObj = nullptr;
    ww::Node* canNotPressObj = nullptr;
    ww::Node* currentObj = nullptr;
    ww::Node* lockedObj = nullptr;
    ww::Color colorNormal = ww::Color::White();
    ww::Color colorSelected = ww::Color::White();
    ww::Color colorLocked = ww::Color::White();
    ww::Text* dayInMonth = nullptr;
    ww::FontFace fontNormal = ww::FontFace::Display;
    ww::FontFace fontLocked = ww::FontFace::Regular;
    ww::Node* starPoint = nullptr;
    bool isTrigger = false;
    int position = 0;
    CalendarScreenObj* calendarScreen = nullptr;

    bool CanClick() const { return canClick; }
    ww::DateTime GetDateTime() const { return dateTime; }
    ww::Node* GetStarPoint() const { return starPoint; }
    int DayInfor() const { return day; }
    bool Complete() const;

    void Setup(int position, int day, const ww::DateTime& dateTime, CalendarScreenObj& calendarScreen);
    void VisibleObj(bool visible);
    void VisibleCurrent(bool visible);
    void VisibleCompleteObj(bool visible);
    void AnimationComplete();
    void OnEventPlayClicked();

private:
    void SetFace(ww::FontFace face);
    bool canClick = true;
    int day = 0;
    ww::DateTime dateTime;
};
