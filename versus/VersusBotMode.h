#pragma once
// The versus way to play (MULTIPLAYER): one match of several rounds against the bot, each round on
// its own crossword level and against a clock. The player and the bot race for the words of the same
// board: a word belongs to whoever completes it first and scores one point; the other side's later
// attempt on it only shakes its cells. A round ends when every word is taken or the clock runs out;
// after the last round the "win" popup and the result panel (VersusWin) close the match.
//
// The round clock runs on the real-time clock and starts at the round's set-up, so the intro counts
// against the round, and time spent outside the app counts too: an absence of timeOutMainMenu seconds
// or more in a running round sends the player home with "Out of time"; a shorter one costs its seconds
// and the bot catches up with the words that fell due meanwhile. The match pretends to be online: with
// no network it shows the no-connection message and goes home.
//
// Surrender ends the match at once as a 0-1 loss. The emotions the player sends are answered by the bot
// 1.5-2.5 s later, in the mood of the score, unless the opponent has left the room.
//
// It plays and scores rounds only: the matchmaking screen charges the match and the versus manager
// prepares it; the bot claims its words itself and the result panel pays the outcome.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseGameMode.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "versus/MultiplayerMode.h"

namespace ww {
class Node;
class Text;
} // namespace ww
class AccountHUD;
class BaseResource;
class BotAI;
class LetterSuggestNormalModeObj;
class LocalizationString;
class VersusAnimaton;
class VersusWin;
class WordNormalMode;
struct EmotionData;

class VersusBotMode : public BaseGameMode {
public:
    static constexpr int scoreFoundWord = 1;
    static constexpr float DEFAULT_ROUND_SECONDS = 120.f;
    static constexpr float RESULT_DELAY = 0.2f;
    static constexpr float MATCH_OVER_DELAY = 0.5f;
    static constexpr float BOARD_CLEAR_DELAY = 2.f;
    static constexpr float INPUT_DELAY = 0.2f;
    static constexpr float SCORE_STRETCH = 1.4f, SCORE_STRETCH_SECONDS = 0.2f;
    static constexpr float REPLY_MIN = 1.5f, REPLY_MAX = 2.5f;
    static constexpr float ANGRY_CHANCE = 50.f, TROLL_CHANCE = 65.f;
    static constexpr int SURRENDER_ROUNDS = 100;
    static constexpr float FLY_SECONDS = 0.3f, FLY_GROW = 1.4f, FLY_START_SCALE = 0.8f, FLY_FIT = 1.05f;
    static constexpr float LAND_SECONDS = 0.075f, LETTER_STEP = 0.04f;

    // Configured links.
    ww::Text* myAccountScoreText = nullptr;
    ww::Text* botAccountScoreText = nullptr;
    AccountHUD* myAccount = nullptr;
    AccountHUD* botAccount = nullptr;
    BotAI* botAI = nullptr;
    ww::Node* resultObj = nullptr;
    WordNormalMode* wordNormalMode = nullptr;
    ww::Text* timeCountDownText = nullptr;
    ww::Text* goldRewardText = nullptr;
    VersusAnimaton* versusAnimaton = nullptr;
    VersusWin* versusWin = nullptr;
    std::function<void()> backHomeEvent;
    std::vector<ww::Node*> showObjs;
    BaseResource* goldResource = nullptr; // the gold display, hidden during rounds
    BaseResource* lifeResource = nullptr; // the lives display, shown after the match

    // Settings.
    float timeOutMainMenu = 30.f;
    float timePlaySoundCountDown = 11.f;

    // State.
    int scoreMyAccount = 0, scoreBotAccount = 0;
    int countMatch = 0;
    MultiplayerMode playerMode;
    bool hasPlayerMode = false;
    float durationOneMatch = DEFAULT_ROUND_SECONDS;
    double startTime = 0;
    float timeRemaining = 10.f;
    bool timerIsRunning = false;
    double timeApplicationPause = 0;
    bool isSoundCountDownTime = false;
    std::unique_ptr<LocalizationString> internetLocalizationString, endGameLocalizationString,
        outOfTimeLocalizationString;

    VersusBotMode();
    ~VersusBotMode() override;

    void SetUp() override;
    void Reset() override;
    std::vector<LetterTextBase*> FoundWordMode(WordData& wordData,
                                               const std::vector<LetterTextBase*>& lettersSelect) override;
    ww::Routine AnimationFoundWord(std::vector<LetterTextBase*> letters,
                                   std::vector<ww::Vec2> pointsStart) override;
    void Result() override;
    // Runs the win's follow-up at once (its sound and the result panel), then gives the panel the scores.
    ww::Routine ShowAds() override;
    // Shows the result panel.
    ww::Routine ShowWinReward() override;

    void OnEventSurrender();
    void OverTime();

    // The clock label's text for a number of seconds left: minutes and seconds, two digits each.
    static std::string FormatTime(float seconds);
    bool IsUpdating() const { return updateOn; }
    // True from the last round's end until the player goes home or a new match starts.
    bool IsMatchOver() const { return matchOver; }

protected:
    void Start() override;
    void Update(float dt) override;
    void OnPause(bool paused) override;

private:
    void OnMatchStart();
    void BackHome();
    void BeginPlay();
    void BotPoint();
    void AnswerEmotion();
    void SetScore(ww::Text* label, int score, bool animate);
    void CompleteAllWords();
    void ShowMessage(const std::string& text);
    void LeaveMatch();
    ww::Routine MatchOver();
    ww::Routine FlyLetter(LetterSuggestNormalModeObj& cell, ww::Node& tile, ww::Vec2 start, float scale);
    double Now() const;

    ww::Connections connections;
    ww::Connection botConnection;
    ww::TaskId emotionReply = 0;
    bool updateOn = false;
    bool matchOver = false;
    std::vector<ww::Node*> tilesInFlight;
};
