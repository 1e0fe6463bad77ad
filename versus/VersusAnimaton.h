#pragma once
// The start of every versus round: a countdown of numbers flying across the play screen behind an
// opaque overlay (which also keeps the player's hands off the board), then the round's title ("Round
// 2", or the final-round title for the last one), then the overlay fades and play may begin. It also
// flies the short text shown when a round ends. With the default paths and three countdown pictures an
// intro takes about 4.8 s: every step waits 0.2 s and flies 0.9 s, the title flies 0.9 s, the overlay
// fades 0.3 s and play begins 0.1 s later.
//
// It only animates: the versus mode decides when a round starts and advances countMatchIndex at each
// round end; the match type (the number of rounds) comes from the versus manager when one is there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "versus/VersusAnimationStartGameData.h"

namespace ww {
class CanvasGroup;
class Graphic;
class Image;
class Node;
class Text;
} // namespace ww
class LocalizationString;

class VersusAnimaton : public MonoHandler {
public:
    static constexpr float STEP_DELAY = 0.2f;
    static constexpr float FADE_SECONDS = 0.3f;
    static constexpr float FINISH_DELAY = 0.1f;

    ww::Image* imageCountDown = nullptr;
    ww::Text* numCountDownText = nullptr;
    ww::Text* roundMatchText = nullptr;
    ww::CanvasGroup* fadeTweenStartGame = nullptr; // the overlay; opaque it blocks input
    float fadeDelay = 0.f;                         // the overlay fade's own delay
    std::vector<std::string> countDownNumberSprites;
    std::vector<VersusAnimationStartGameData> textAnimationStartGameDatas;
    std::vector<VersusAnimationStartGameData> imageAnimationStartGameDatas;
    std::string roundLocalizationName = "round";
    std::string finalRoundLocalizationName = "finalround";
    // The number of rounds of the current match; without it the manager's current mode is asked.
    std::function<int()> matchCount;

    int countDownStartGame = 0;
    ww::Color colorNumTextOrigin = ww::Color::White();
    ww::Color colorNumbImageOrigin = ww::Color::White();
    int countMatchIndex = 1;

    VersusAnimaton();
    ~VersusAnimaton() override;

    void PlayAnimationStartGame(std::function<void()> finishAction);
    void AnimationInforGame(const std::string& infor, std::function<void()> callBack);
    void NextMatch() { ++countMatchIndex; }

    // The title the intro of round countMatchIndex shows.
    std::string RoundTitle() const;
    bool IsPlaying() const { return playing; }

protected:
    void Start() override;

private:
    ww::Routine StartGame(std::function<void()> finishAction);
    ww::Routine Flight(ww::Node& item, ww::Graphic& graphic, const VersusAnimationStartGameData& data,
                       ww::Color target);
    int MatchCount() const;

    std::unique_ptr<LocalizationString> roundLocalizationString, finalRoundLocalizationString;
    ww::Connections connections;
    bool playing = false;
};
