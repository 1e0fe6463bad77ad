#pragma once
// The matchmaking screen "versus": the player's account display against an opponent slot, the versus
// emblem between them and the play button with the cost in lives. It switches the game to the versus
// colour theme while the player is in versus (the player's own theme comes back when versus is left,
// and it is the player's own theme that is saved meanwhile). Play charges the life, which flies from
// the button to the lives display; then a staged search runs: the slot shows the searching word and
// changes its avatar ten times a second until the drawn search time is over, the opponent made when
// the screen showed appears, and 0.5 s later the match is prepared. A rematch skips the button and
// the search: its life is charged at once and the kept opponent is found in the first frame after
// the life landed. Every second visit that is not a rematch shows a rewarded video first.
//
// The life is charged exactly once per match that starts: a search left with the back key, a lost
// network or a closed app before the match is prepared gives the life back (the spent life is on disk
// from the press on, the returned one as soon as it is returned), and a match type whose level range
// cannot be filled starts nothing and returns the life too.
//
// It never plays a round itself: the match preparation of the versus manager raises
// PlayGameVersusAction and starts the first round on the play screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/ScreenBase.h"
#include "versus/AccountData.h"

namespace ww {
class Button;
class Node;
class RectTransform;
class Text;
} // namespace ww
class AccountHUD;
class BaseResource;
class LocalizationString;

class VersusBotScreenObj : public ww::ScreenBase {
public:
    static constexpr const char* SCREEN_ID = "versus";
    static constexpr const char* MENU_SCREEN = "menu";
    static constexpr const char* CURRENT_THEME_KEY = "currentTheme";
    static constexpr float LIFE_FLY_SECONDS = 0.6f;
    static constexpr float MATCH_START_DELAY = 0.5f;
    static constexpr float CHANGE_AVATAR_SECONDS = 0.1f;
    static constexpr float APPEAR_DELAY = 0.4f, APPEAR_SECONDS = 0.2f, APPEAR_SCALE = 1.2f;
    static constexpr float EMBLEM_DELAY = 0.1f, EMBLEM_SECONDS = 0.15f;
    static constexpr float REGISTER_WAIT = 0.1f; // a display registers 0.06 s after it first shows

    // Raised by the match preparation when a match starts (the versus mode and the intro listen).
    static inline ww::Event<> PlayGameVersusAction;
    // Raised when the screen shows; the header's features that make way for it listen.
    ww::Event<> onShown;

    // Configuration.
    std::string lifeIcon = "heart";
    ww::RectTransform* lifeStartPoint = nullptr;
    ww::RectTransform* lifeEndPoint = nullptr;
    int lifeCostCanPlay = 1;
    ww::Text* lifeCostText = nullptr;
    int minLevel = 0, maxLevel = 0;
    int themeMultiplayerIndex = 5;
    ww::Vec2 timeFindMatch{3, 5};
    ww::Button* buttonPlayVersus = nullptr;
    std::string searchLocalization = "searching";
    std::string opponentLocalization = "opponent";
    std::string botAvatarIcon = "avatar_search";
    ww::Node* vsObject = nullptr;
    AccountHUD* myAccount = nullptr;
    AccountHUD* botAccount = nullptr;
    BaseResource* lifeResource = nullptr; // the lives (charged, shown)
    BaseResource* goldResource = nullptr; // the gold display (hidden here)
    ww::Node* lifeEffect = nullptr;       // the picture that flies with the spent life

    // State.
    std::vector<AvatarData>* avatarDatas = nullptr;
    AccountData accountBotSearch;
    AvatarData avatarDataBot;
    std::unique_ptr<LocalizationString> searchLocalizationString, opponentLocalizationString,
        internetLocalizationString;
    float timeFinishFindMatch = 0;
    float elapsedTime = -1;
    float elapsedTimeChangeAvatar = 0;
    bool isUpdate = false;
    bool isTrigger = false;
    ww::Node* lifeEffectObj = nullptr;
    int countAds = 0;

    VersusBotScreenObj();
    ~VersusBotScreenObj() override;

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    void Back() override;
    void OnEventPlayVersus();
    void OnEventBackHome();

    // A life was charged for a match that is not prepared yet.
    bool IsLifePending() const { return lifePending; }
    // The search is over and the match is about to be prepared (the back key waits).
    bool IsMatchFound() const { return matchFound; }
    // The player's own theme while the versus theme is on (the screen switched it and it is not back).
    bool IsVersusThemeOn() const { return themeSwitched; }

protected:
    void OnCreated() override;
    void Start() override;
    void Update(float dt) override;
    void OnQuit() override;

private:
    void Init();
    void RestoreTheme();
    void RefundLife();
    void AfterAppearance();
    void LifeArrived();
    void FoundMatch();
    void StartMatch();
    void ShowMessage(const std::string& text);
    void SetBotDisplay(const AccountData& account);

    ww::Connection backHomeConnection;
    ww::Connections connections;
    bool lifePending = false;
    bool matchFound = false;
    bool themeSwitched = false;
    bool reMatchVisit = false;
};
