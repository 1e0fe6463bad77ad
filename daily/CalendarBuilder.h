#pragma once
// Adds the daily calendar to the game: the calendar model under the managers (reward thresholds,
// month names), the screen "calendar" with its 42 day cells, progress bar, reward markers and the
// completion star, and the calendar button of the main screen. On the calendar the header shows
// the back button, the screen's title and the gold (the lives and the piggy bank make way). The screen stands in the portrait
// column: its month row and grid keep to the header, its progress bar and play button to the bottom,
// so a taller window gives the space between them; a wider one shows the background beside it.
namespace ww {
class Node;
}
struct SceneContext;
struct WalletParts;
class CalendarManager;
class CalendarScreenObj;
class QuoteGameMode;

struct CalendarParts {
    CalendarManager* manager = nullptr;
    CalendarScreenObj* screen = nullptr;
    ww::Node* screenNode = nullptr;
};

class CalendarBuilder {
public:
    static CalendarParts AddCalendar(SceneContext& context, const WalletParts& wallet);
    // The quote mode's win goes to the calendar: leaving a won day records it there.
    static void LinkQuoteMode(const CalendarParts& calendar, QuoteGameMode& mode);
};
