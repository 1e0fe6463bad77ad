#pragma once
// The popup "leaderboard": the classic board (board 0), the versus board (board 1) and the statistics
// list, each on a recycling list, switched by two pairs of switches (statistics / leaderboard, classic /
// versus); the versus board opens only with a network connection. It also shows the player's account
// and renames it: the name field's text is cleaned (RankingName), an empty name is refused with a
// message, and the cleaned name goes to the accounts link and shows in the field and on the boards.
#include <functional>
#include <memory>
#include <string>

#include "progression/StatsManager.h"
#include "progression/UserRanking.h"
#include "ui/ExpandableListHandler.h"
#include "ui/Popup.h"

namespace ww {
class InputField;
class Node;
class ScrollRect;
class Text;
class Image;
} // namespace ww
class RankingManager;
class Switch;

class LeaderBoardPopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "leaderboard";

    struct ListView {
        ww::Node* view = nullptr;    // shown while the list is selected
        ww::Node* content = nullptr; // the scrolled content
        ww::ScrollRect* scroll = nullptr;
    };

    RankingManager* rankingManager = nullptr;
    Switch* statisticsSwitch = nullptr;
    Switch* leaderBoardSwitch = nullptr;
    Switch* classicSwitch = nullptr;
    Switch* versusSwitch = nullptr;
    ww::Node* boardSwitches = nullptr; // the classic / versus pair, shown with the boards
    ListView classicList, versusList, statisticsList;
    ScrollRectFrameWork::ListItemTemplate<UserRanking> userRankingItem;
    ScrollRectFrameWork::ListItemTemplate<StatsRow> statsItem;
    ww::InputField* nameField = nullptr;
    ww::Node* accountSlot = nullptr;
    ww::Image* accountAvatar = nullptr; // the popup's own avatar, when no account display fills the slot
    std::string saveNameLocalization = "namesaved";
    std::string emptyNameLocalization = "nameempty";
    std::function<std::string(const std::string& key)> searchText;
    std::function<bool()> isOnline; // online when not set

    LeaderBoardPopup();
    ~LeaderBoardPopup() override;

    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
    void OnEventSaveName();
    void OnEventRewardList();
    // The board on show: 0 classic, 1 versus, -1 the statistics.
    int ShownBoard() const;

    ScrollRectFrameWork::ExpandableListHandler<UserRanking>* ClassicHandler() const { return classic.get(); }
    ScrollRectFrameWork::ExpandableListHandler<UserRanking>* VersusHandler() const { return versus.get(); }
    ScrollRectFrameWork::ExpandableListHandler<StatsRow>* StatisticsHandler() const {
        return statistics.get();
    }

private:
    void OnStatistics(bool on);
    void OnLeaderBoard(bool on);
    void OnClassic(bool on);
    void OnVersus(bool on);
    void ShowLists();
    void ShowMessage(const std::string& key);
    std::string Text(const std::string& key) const;

    std::unique_ptr<ScrollRectFrameWork::ExpandableListHandler<UserRanking>> classic, versus;
    std::unique_ptr<ScrollRectFrameWork::ExpandableListHandler<StatsRow>> statistics;
    bool subscribed = false;
    bool accountFilled = false;
    ww::Connections connections;
};
