#pragma once
// The opponent's side of a versus round. It does not solve the puzzle: it waits a time drawn from the
// player's own recent solving intervals (learned in versus rounds and kept under "userFoundWord"), then
// claims the first open word of the level in level order, shows it on the board in its own block colour
// and raises FoundWordAction. Its waits run on the real-time clock, so an app away for a while finds its
// claims overdue; past TimeOutMainMenu it stops without claiming.
//
// A claim marks its word completed the moment it is decided, so whichever side completes a word first
// owns it: the bot never takes a word the player has completed, and the player's later try on the bot's
// word finds it completed. The round ends (WinGame(true)) once the first cell of a claim that took the
// last open word has landed; a claim still landing when the player goes home is stopped there.
//
// The saved intervals are read within LIMITS. A text that is not a list of numbers in the game's list
// wrapper is kept aside and the list is seeded as on a first run; otherwise entries that are not
// numbers or not above 0 are dropped, entries above MAX_INTERVAL are brought down to it, and only the
// first limitElementTimeFound are kept; each repair is told in one log line. A learned interval is kept
// within [MIN_INTERVAL, MAX_INTERVAL]: two words found within one frame would otherwise record 0 s,
// and a wait window of 0 s would make the catch-up count divide by zero.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "platform/JsonLimits.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "progression/ThemeData.h"
#include "versus/EmotionData.h"

namespace ww {
class Node;
}
class Emotions;
class LetterSuggestNormalModeObj;
class LevelData;
class WordNormalMode;

class BotAI : public MonoHandler {
public:
    static constexpr const char* USER_FOUND_WORD_KEY = "userFoundWord";
    static constexpr float START_DELAY = 0.04f;
    static constexpr std::uint64_t RANDOM_STREAM = 0x626f74706163650aULL;
    static constexpr float MIN_INTERVAL = 0.25f;
    static constexpr float MAX_INTERVAL = 600.f;
    static constexpr float PACE_LOW = 0.85f, PACE_HIGH = 1.2f; // the r of every seeded or learned interval
    static constexpr float EMOTION_DELAY_MIN = 1.5f, EMOTION_DELAY_MAX = 2.5f;
    static constexpr float EMOTION_CHANCE = 40.f;
    static constexpr float FLY_SECONDS = 0.3f;
    static constexpr float FLY_GROW = 1.4f;
    static constexpr float FLY_START_SCALE = 0.8f;
    static constexpr float FLY_FIT = 1.05f;
    static constexpr float LAND_SECONDS = FLY_SECONDS / 4.f;
    static constexpr float LETTER_STEP = 0.04f;
    // The saved list holds 20 numbers of a few bytes; these bounds leave ample room.
    static constexpr ww::JsonLimits LIMITS{
        .maxBytes = std::size_t{64} << 10, .maxValues = 10'000, .maxMembers = 4};

    // Configuration.
    int limitElementTimeFound = 20;
    WordNormalMode* wordNormalMode = nullptr;
    Emotions* emotions = nullptr;
    ThemeImage blockFoundBot; // the picture behind the letters the bot claims
    ww::Vec2 timeBotFoundWord{4.f, 8.f};

    ww::Event<> FoundWordAction;
    float TimeOutMainMenu = 30.0f;

    void Play();
    void ShowEmotion();
    void ShowEmotion(EmotionType emotionType);

    // What a saved "userFoundWord" text holds, as the start-up reads it.
    struct SavedTimes {
        std::vector<float> times;         // usable entries, in stored order
        std::vector<std::string> repairs; // one line per repair
        bool readable = false;            // false: no such list at all (the list is seeded)
        std::string error;                // why it is not readable
    };
    static SavedTimes DecodeTimes(const std::string& text, int capacity);

    const std::vector<float>& GetUserTimeFoundWord() const { return userTimeFoundWord; }
    float GetDurationFoundWord() const { return durationFoundWord; }
    float GetElapsedTime() const { return elapsedTime; }
    bool IsUpdate() const { return isUpdate; }
    bool IsStarted() const { return started; }
    LevelData* GetCurrentLevel() const { return currentLevel; }

protected:
    void Start() override;
    void Update(float dt) override;

private:
    ww::Routine StartUp();
    void LoadTimes();
    void SaveTimes();
    void LearnFoundWord();
    void DrawNextWait();
    void ClaimWord();
    ww::Routine ClaimAnimation(std::vector<LetterSuggestNormalModeObj*> cells);
    ww::Routine LandLetter(LetterSuggestNormalModeObj& cell, ww::Node& tile, float scale);
    void ShowEmotionOf(const std::optional<EmotionType>& type);
    void BackHome();
    void StopClaimAnimations();
    int Capacity() const { return limitElementTimeFound > 0 ? limitElementTimeFound : 1; }
    double RealNow() const;
    // The bot's own draws, seeded at start-up from the game's generator without drawing from it, so a
    // fixed seed replays the bot and the rest of the game draws as it would without it.
    ww::Random& OwnRandom();
    double GameNow() const;

    LevelData* currentLevel = nullptr;
    float elapsedTime = 0;
    float durationFoundWord = 0;
    double startTime = 0;
    bool isUpdate = false;
    double timeFoundWord = 0;
    std::vector<float> userTimeFoundWord;
    unsigned long long pendingEmotion = 0;
    std::vector<ww::Node*> tilesInFlight; // taken from the pool and not landed yet
    bool started = false;
    std::unique_ptr<ww::Random> random;
    ww::Connections connections;
};
