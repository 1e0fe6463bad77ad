#pragma once
// The result panel after the last round of a versus match: the score, the outcome, the statistics,
// the experience on the player's display (with its level-up) and, for a win only, the lives and the
// gold of the match type, which fly from pointEarnGold and are on disk at once. It also offers a
// rematch on the opponent's whim: 30 % of the time the rematch button becomes usable 2 s after the
// result for a drawn number of seconds, after which the opponent leaves the room and the notice
// "can't rematch" pops in; otherwise the notice pops in at once (2 s after the result) and no countdown
// runs. A lost network withdraws the offer; the new-match button stays usable.
//
// It only shows and pays the result; the versus mode hands it the scores, and the matchmaking screen
// starts the rematch or the new match.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "versus/VersusResultType.h"

namespace ww {
class Button;
class Node;
class ParticleBurst;
class RectTransform;
class ScreenNavigator;
class Text;
} // namespace ww
class AccountHUD;
class BaseResource;
class LocalizationString;

class VersusWin : public MonoHandler {
public:
    static constexpr float AWARD_DELAY = 0.5f;
    static constexpr float OFFER_DELAY = 2.f;
    static constexpr float DECORATION_DELAY = 2.f;
    static constexpr float AFTER_HOME_DELAY = 0.5f;
    static constexpr float REMATCH_CHANCE = 30.f;
    static constexpr float NOTICE_SCALE = 1.2f, NOTICE_SECONDS = 0.1f;

    int expEarnWin = 200, expEarnDraw = 200, expEarnLose = 200;
    AccountHUD* myAccount = nullptr;
    AccountHUD* botAccount = nullptr;
    ww::Vec2 durationDisableButtonReMatch{5, 10};
    ww::Button* buttonReMatch = nullptr;
    std::vector<ww::Button*> buttons;
    ww::Node* boardReMatch = nullptr;
    ww::ParticleBurst* effConfetti = nullptr;
    ww::ParticleBurst* effectWin = nullptr;
    ww::RectTransform* myWinEffectPoint = nullptr;
    ww::RectTransform* botWinEffectPoint = nullptr;
    ww::RectTransform* pointEarnGold = nullptr;
    ww::Node* myAccountWinAnimation = nullptr;
    ww::Node* botAccountWinAnimation = nullptr;
    ww::Text* resultText = nullptr;
    ww::Text* scoreResultText = nullptr;
    std::string winLocalizationName = "youwin";
    std::string drawLocalizationName = "draw";
    std::string loseLocalizationName = "youlose";
    ww::ScreenNavigator* navigator = nullptr; // shows the matchmaking screen for the next match
    BaseResource* lifeResource = nullptr;     // the lives display (hidden on the result)
    BaseResource* goldResource = nullptr;     // the gold display (shown on the result)

    VersusResultType versusResultType = VersusResultType::Draw;
    float timeDisableButtonReMatch = 0;
    bool isUpdate = false;

    VersusWin();
    ~VersusWin() override;

    void Result(int myScore, int botScore);
    void OnEventReMatch();
    void OnEventNewMatch();
    void VisibleReMatch(bool visible);

    // Whether the opponent was willing at the last result.
    bool OfferDecided() const { return willing; }

protected:
    void Start() override;
    void Update(float dt) override;

private:
    void Award();
    void Offer();
    void StopEffects();
    void LeaveFor(bool reMatch);

    std::unique_ptr<LocalizationString> winLocalizationString, drawLocalizationString, loseLocalizationString;
    ww::Connections connections;
    bool willing = false;
    bool panelUpdate = false;
};
