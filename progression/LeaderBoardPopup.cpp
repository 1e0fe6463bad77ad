/*
 * Fills the classic, versus and statistics lists, keeps their switches in step and saves the
 * player's name. Each showing refills the lists, rereads the name and starts on the statistics,
 * with versus preselected behind them. The switches hold the record of what is selected: a tap
 * handler sets them, then ShowLists asks ShownBoard and turns the views on or off to match. A
 * handler that changes the selection must therefore call ShowLists last. The switches have to be
 * wired before the first showing, since they are subscribed only then.
 */
#include "progression/LeaderBoardPopup.h"

#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "progression/RankingManager.h"
#include "progression/RankingName.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/Switch.h"

using ScrollRectFrameWork::ExpandableListHandler;

LeaderBoardPopup::LeaderBoardPopup() {
    popupName = POPUP_ID;
    showBanner = true;
    closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
}

LeaderBoardPopup::~LeaderBoardPopup() = default;

std::string LeaderBoardPopup::Text(const std::string& key) const {
    return searchText ? searchText(key) : key;
}

namespace {

// Builds the handler at the first call and keeps it; later calls only swap the rows and reset the
// list. A list without content, scroll or row maker is passed over, so a popup may be wired with
// fewer lists.
template <class T>
void Fill(std::unique_ptr<ExpandableListHandler<T>>& handler, std::vector<T> rows,
          const ScrollRectFrameWork::ListItemTemplate<T>& item, const LeaderBoardPopup::ListView& list) {
    if (!list.content || !list.scroll || !item.create)
        return;
    if (!handler) {
        handler = std::make_unique<ExpandableListHandler<T>>(std::move(rows), item, *list.content,
                                                             *list.scroll, 0.3f);
        handler->Setup();
        return;
    }
    handler->UpdateList(std::move(rows));
    handler->Reset();
}

} // namespace

void LeaderBoardPopup::OnShowing(const PopUpFrameWork::PopupOffer&) {
    if (rankingManager) {
        Fill(classic, rankingManager->GetUserListShow(RankingManager::CLASSIC_BOARD), userRankingItem,
             classicList);
        Fill(versus, rankingManager->GetUserListShow(RankingManager::VERSUS_BOARD), userRankingItem,
             versusList);
    }
    if (auto* stats = StatsManager::TryInstance())
        Fill(statistics, stats->GetStatsRows(), statsItem, statisticsList);
    // The popup can be shown many times but subscribes once; without the flag a second showing
    // would make each tap run its handler twice.
    if (!subscribed) {
        subscribed = true;
        if (statisticsSwitch)
            connections += statisticsSwitch->UpdateSwitch.Subscribe([this](bool on) { OnStatistics(on); });
        if (leaderBoardSwitch)
            connections += leaderBoardSwitch->UpdateSwitch.Subscribe([this](bool on) { OnLeaderBoard(on); });
        if (classicSwitch)
            connections += classicSwitch->UpdateSwitch.Subscribe([this](bool on) { OnClassic(on); });
        if (versusSwitch)
            connections += versusSwitch->UpdateSwitch.Subscribe([this](bool on) { OnVersus(on); });
    }
    // The stored name goes back into the field at each showing, so an edit left unsaved does not
    // linger.
    if (nameField && rankingManager)
        nameField->SetText(rankingManager->MyName());
    if (rankingManager) {
        const RankingAccounts& accounts = rankingManager->accounts;
        // The account display is put into the slot once. The popup's own avatar is hidden first so
        // that the two do not overlap, and accountFilled keeps the branch below from touching it
        // afterwards.
        if (accounts.fillMyAccountSlot && accountSlot && !accountFilled) {
            accountFilled = true;
            if (accountAvatar)
                accountAvatar->GetNode().SetActive(false);
            accounts.fillMyAccountSlot(*accountSlot);
        }
        if (accountAvatar && !accountFilled) {
            const std::string sprite = accounts.avatarSprite
                                           ? accounts.avatarSprite(rankingManager->MyAvatarIndex())
                                           : std::string();
            accountAvatar->sprite = sprite.empty() ? "avatar_person" : sprite;
        }
    }
    if (statisticsSwitch)
        statisticsSwitch->Setup(true, true);
    if (leaderBoardSwitch)
        leaderBoardSwitch->Setup(false, true);
    if (classicSwitch)
        classicSwitch->Setup(false, true);
    if (versusSwitch)
        versusSwitch->Setup(true, true);
    ShowLists();
}

void LeaderBoardPopup::OnStatistics(bool on) {
    if (statistics)
        statistics->Reset();
    if (statisticsSwitch)
        statisticsSwitch->Setup(on, true);
    if (leaderBoardSwitch)
        leaderBoardSwitch->Setup(!on, true);
    ShowLists();
}

// The board is picked before the statistics switch is set, so the ShowLists inside OnVersus or
// OnClassic may still see the old outer pair. The last ShowLists settles the views.
void LeaderBoardPopup::OnLeaderBoard(bool on) {
    // The versus board needs the network; without it the boards open on the classic one.
    if (!isOnline || isOnline())
        OnVersus(true);
    else
        OnClassic(true);
    if (statisticsSwitch)
        statisticsSwitch->Setup(!on, true);
    if (leaderBoardSwitch)
        leaderBoardSwitch->Setup(on, true);
    ShowLists();
}

void LeaderBoardPopup::OnClassic(bool on) {
    if (classic)
        classic->Reset();
    if (classicSwitch)
        classicSwitch->Setup(on, true);
    if (versusSwitch)
        versusSwitch->Setup(!on, true);
    ShowLists();
}

void LeaderBoardPopup::OnVersus(bool on) {
    // Offline the method leaves before the classic switch, the list and the views are touched, so
    // the board on show stays.
    if (isOnline && !isOnline()) {
        if (versusSwitch)
            versusSwitch->Setup(!on, true); // the tap changes nothing
        return;
    }
    if (versus)
        versus->Reset();
    if (versusSwitch)
        versusSwitch->Setup(on, true);
    if (classicSwitch)
        classicSwitch->Setup(!on, true);
    ShowLists();
}

// The statistics win over the inner pair, which keeps its state while hidden. Without a classic
// switch the answer is versus.
int LeaderBoardPopup::ShownBoard() const {
    if (statisticsSwitch && statisticsSwitch->isSwitchOn)
        return -1;
    return classicSwitch && classicSwitch->isSwitchOn ? RankingManager::CLASSIC_BOARD
                                                      : RankingManager::VERSUS_BOARD;
}

void LeaderBoardPopup::ShowLists() {
    const int shown = ShownBoard();
    if (statisticsList.view)
        statisticsList.view->SetActive(shown < 0);
    if (classicList.view)
        classicList.view->SetActive(shown == RankingManager::CLASSIC_BOARD);
    if (versusList.view)
        versusList.view->SetActive(shown == RankingManager::VERSUS_BOARD);
    if (boardSwitches)
        boardSwitches->SetActive(shown >= 0);
}

void LeaderBoardPopup::ShowMessage(const std::string& key) {
    if (auto* popups = PopUpFrameWork::PopupManager::TryInstance())
        popups->Show(MessagePopup::POPUP_ID, MessageOffer{Text(key)});
}

void LeaderBoardPopup::OnEventSaveName() {
    if (!nameField || !rankingManager)
        return;
    nameField->Unfocus(); // saving ends the edit
    // Cleaning comes before the empty test, so a text that cleaning leaves empty is refused too
    // and the old name returns to the field.
    const std::string name = RankingName::Clean(nameField->text);
    if (name.empty()) {
        nameField->SetText(rankingManager->MyName());
        ShowMessage(emptyNameLocalization);
        return;
    }
    nameField->SetText(name);
    // The rename goes out before the rows are fetched again, so that the fetch can see the new
    // name.
    if (rankingManager->accounts.renameMyAccount)
        rankingManager->accounts.renameMyAccount(name);
    // The boards on show carry the new name at once.
    if (classic)
        classic->UpdateList(rankingManager->GetUserListShow(RankingManager::CLASSIC_BOARD));
    if (versus)
        versus->UpdateList(rankingManager->GetUserListShow(RankingManager::VERSUS_BOARD));
    for (auto* h : {classic.get(), versus.get()})
        if (h)
            h->Refresh();
    ShowMessage(saveNameLocalization);
}

void LeaderBoardPopup::OnEventRewardList() {
    const int board = ShownBoard();
    if (rankingManager && board >= 0)
        rankingManager->OnEventRewardListPopup(board);
}
