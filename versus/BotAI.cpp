/*
 * Plays the opponent: it claims unfinished words of the current level at intervals modelled on how
 * fast the player finds words. Play starts the timer, Update watches it, and on expiry ClaimWord
 * takes a word and DrawNextWait sets the next wait. LearnFoundWord feeds the player's own
 * intervals into the list those waits are drawn from, and LoadTimes and SaveTimes carry that list
 * between sessions. Claimed letters fly to their cells in routines of their own, so the word
 * counts as found before its letters land. BackHome stops the timer, StopClaimAnimations the
 * letters.
 */
#include "versus/BotAI.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/ConstValue.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/GameMode.h"
#include "core/JsonArray.h"
#include "core/LevelData.h"
#include "core/WordData.h"
#include "platform/Completion.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "play/LetterShowObj.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "play/WordNormalMode.h"
#include "ui/AnimationUtility.h"
#include "ui/RandomUtility.h"
#include "versus/Emotions.h"
#include "versus/MultiplayerManager.h"

void BotAI::Start() {
    StartRoutine(StartUp());
}

// Two clocks are in use: the bot's waits run on real time, the player's intervals are measured in
// game time.
double BotAI::RealNow() const {
    return GetScene().RealTime();
}

double BotAI::GameNow() const {
    return GetScene().Time();
}

// Until StartUp has made the bot's own generator, draws come from the shared one.
ww::Random& BotAI::OwnRandom() {
    return random ? *random : RandomUtility::Generator();
}

ww::Routine BotAI::StartUp() {
    co_await ww::Wait(START_DELAY);
    // Drawing the seed from a copy leaves the shared generator where it was, so the bot's start
    // does not shift anyone else's random sequence.
    ww::Random copy = RandomUtility::Generator();
    const std::uint64_t seed = (static_cast<std::uint64_t>(copy.NextU32()) << 32) | copy.NextU32();
    random = std::make_unique<ww::Random>(seed ^ RANDOM_STREAM);
    connections += GameManager::BackHomeAction.Subscribe([this] {
        BackHome();
        StopClaimAnimations();
    });
    // Unlike going home, a win leaves the letters already in flight to finish landing.
    connections += GameManager::WinGameAction.Subscribe([this] { BackHome(); });
    connections += DataManager::SaveDataAction.Subscribe([this] { SaveTimes(); });
    LoadTimes();
    connections += GameManager::FoundWordAction.Subscribe([this](WordData&) { LearnFoundWord(); });
    started = true;
}

// Turns the saved text into usable times without touching the bot's state. Unreadable text returns
// with readable false and the error; single bad entries are dropped or lowered, and each kind of
// repair is noted for the caller's log line.
BotAI::SavedTimes BotAI::DecodeTimes(const std::string& text, int capacity) {
    SavedTimes out;
    std::vector<nlohmann::ordered_json> values;
    if (!JsonArray::FromJson(text, values, &out.error, LIMITS))
        return out;
    out.readable = true;
    std::size_t dropped = 0, lowered = 0;
    for (const auto& v : values) {
        // Written as a negated comparison so that NaN is dropped too.
        if (!JsonArray::IsFloat(v) || !(v.get<double>() > 0.0)) {
            ++dropped;
            continue;
        }
        float t = JsonArray::ToFloat(v.get<double>());
        if (!(t > 0.f)) { // a positive number too small for a float
            ++dropped;
            continue;
        }
        if (t > MAX_INTERVAL) {
            t = MAX_INTERVAL;
            ++lowered;
        }
        out.times.push_back(t);
    }
    if (dropped)
        out.repairs.push_back(std::to_string(dropped) + " entries that are not times above 0 s are dropped");
    if (lowered)
        out.repairs.push_back(std::to_string(lowered) + " entries above " +
                              std::to_string(static_cast<int>(MAX_INTERVAL)) + " s are brought down to it");
    // At least one entry may stay. With a capacity of 3 and five usable times, the first three are
    // kept and the note counts 2 dropped.
    const std::size_t cap = static_cast<std::size_t>(std::max(capacity, 1));
    if (out.times.size() > cap) {
        out.repairs.push_back(std::to_string(out.times.size() - cap) + " entries beyond the " +
                              std::to_string(cap) + " kept are dropped");
        out.times.resize(cap);
    }
    return out;
}

void BotAI::LoadTimes() {
    const ww::Random::ScopedBind draws(OwnRandom());
    userTimeFoundWord.clear();
    DataManager* data = DataManager::TryInstance();
    const std::string saved = data ? data->GetString(USER_FOUND_WORD_KEY, "") : std::string();
    SavedTimes read;
    if (!saved.empty()) {
        read = DecodeTimes(saved, Capacity());
        if (!read.readable || !read.repairs.empty() || read.times.empty()) {
            // The copy has to be taken before SaveTimes below overwrites the key. A non-empty text
            // implies that data is not null.
            const std::string copy = data->KeepBrokenValue(USER_FOUND_WORD_KEY);
            std::string line = std::string("[BotAI] Saved \"") + USER_FOUND_WORD_KEY + "\" ";
            if (!read.readable)
                line += "unreadable (" + read.error + "); the times are seeded anew";
            else if (read.times.empty())
                line += "holds no usable time; the times are seeded anew";
            else
                line += "repaired";
            if (!copy.empty())
                line += " (the saved record is kept under \"" + copy + "\")";
            for (const std::string& r : read.repairs)
                line += "; " + r;
            ww::Log::Warn(line);
        }
    }
    if (!read.times.empty()) {
        userTimeFoundWord = std::move(read.times);
    } else {
        // The two bounds may stand in either order, as DrawNextWait stores its pair unsorted.
        const float low = std::min(timeBotFoundWord.x, timeBotFoundWord.y);
        const float high = std::max(timeBotFoundWord.x, timeBotFoundWord.y);
        for (int i = 0; i < Capacity(); ++i) {
            const float r = RandomUtility::RandomFloatHalvoEngine(PACE_LOW, PACE_HIGH);
            const float t = RandomUtility::RandomFloatHalvoEngine(low, high);
            // Dividing by the pace varies the seeds: 6 s at a pace of 1.2 becomes 5 s, then the
            // limits apply.
            userTimeFoundWord.push_back(std::clamp(t / r, MIN_INTERVAL, MAX_INTERVAL));
        }
    }
    // A record that needed no repair is not written back; an absent, unreadable or repaired one is
    // replaced by the list now in use.
    if (!saved.empty() && read.repairs.empty() && read.readable && !userTimeFoundWord.empty())
        return;
    SaveTimes();
}

void BotAI::SaveTimes() {
    if (DataManager* data = DataManager::TryInstance())
        data->SetString(USER_FOUND_WORD_KEY, JsonArray::ToJson(userTimeFoundWord));
}

// Adds the time since the player's previous word, or since Play for the first word of a round.
// Found 12 s later with a pace of 1.2, the word is stored as 10 s. Other game modes teach the bot
// nothing.
void BotAI::LearnFoundWord() {
    const ww::Random::ScopedBind draws(OwnRandom());
    GameManager* game = GameManager::TryInstance();
    if (!game || game->GetGameMode() != GameMode::MULTIPLAYER)
        return;
    const float r = RandomUtility::RandomFloatHalvoEngine(PACE_LOW, PACE_HIGH);
    const double now = GameNow();
    const float interval = static_cast<float>((now - timeFoundWord) / r);
    // Room is made before the insert, so the list does not outgrow Capacity(). DrawNextWait
    // shuffles the list, so the entry dropped is not necessarily the oldest.
    while (static_cast<int>(userTimeFoundWord.size()) >= Capacity())
        userTimeFoundWord.pop_back();
    timeFoundWord = now;
    userTimeFoundWord.insert(userTimeFoundWord.begin(), std::clamp(interval, MIN_INTERVAL, MAX_INTERVAL));
}

void BotAI::Play() {
    const ww::Random::ScopedBind draws(OwnRandom());
    timeFoundWord = GameNow();
    if (GameManager* game = GameManager::TryInstance())
        currentLevel = game->GetCurrentLevelData();
    DrawNextWait();
    isUpdate = true;
}

void BotAI::DrawNextWait() {
    const ww::Random::ScopedBind draws(OwnRandom());
    startTime = RealNow();
    const int count = static_cast<int>(userTimeFoundWord.size());
    // The list is still empty when Play comes before LoadTimes has run.
    if (count == 0) {
        durationFoundWord = std::max(timeBotFoundWord.x, MIN_INTERVAL);
        return;
    }
    // After the shuffle one time is picked from each half, so two or more entries give two
    // different ones. With 5 entries h is 2: a is 0 or 1, b is 2 to 4. The wait lies between the
    // two times picked.
    OwnRandom().Shuffle(userTimeFoundWord);
    const int h = count / 2;
    const int a = RandomUtility::RandomIntHalvoEngine(0, h);
    const int b = RandomUtility::RandomIntHalvoEngine(h, count);
    const float ta = userTimeFoundWord[static_cast<std::size_t>(a)];
    const float tb = userTimeFoundWord[static_cast<std::size_t>(b)];
    timeBotFoundWord = {ta, tb};
    durationFoundWord = RandomUtility::RandomFloatHalvoEngine(std::min(ta, tb), std::max(ta, tb));
}

void BotAI::Update(float) {
    if (!isUpdate)
        return;
    // Despite its name this is the time left; below zero it tells how long the claim is overdue.
    elapsedTime = durationFoundWord - static_cast<float>(RealNow() - startTime);
    if (elapsedTime > 0.f)
        return;
    int count = 1;
    const float x = timeBotFoundWord.x;
    // Catches up after a gap without updates. With x at 4 s, 10 s overdue gives 2.5, rounded to 2
    // claims, and 14 s gives 3.5, rounded to 4. Exactly 2 s overdue gives 0.5 and so 0 claims,
    // leaving it to a later update.
    if (x > 0.f && elapsedTime <= -0.5f * x)
        count = static_cast<int>(std::nearbyint(std::fabs(elapsedTime) / x)); // halves to even
    // After too long a gap the bot stops without claiming anything, until Play starts it again.
    if (std::fabs(elapsedTime) >= TimeOutMainMenu) {
        isUpdate = false;
        return;
    }
    // isUpdate is tested again each time because a claim's listeners may lead to BackHome, which
    // must end the catch-up.
    for (int i = 0; i < count && isUpdate; ++i) {
        ClaimWord();
        DrawNextWait();
    }
}

void BotAI::ClaimWord() {
    const ww::Random::ScopedBind draws(OwnRandom());
    WordData* word = currentLevel ? currentLevel->SearchWordDataNotComplete() : nullptr;
    if (!word)
        return;
    if (ww::SoundPlayer* sound = GetServices().sound)
        sound->Play(std::string(ConstValue::SoundName::opponentFill));
    // Several claims in quick succession leave one pending emotion, timed from the last of them.
    if (pendingEmotion)
        GetScene().Scheduler().Cancel(pendingEmotion);
    pendingEmotion =
        Delay(RandomUtility::RandomFloatHalvoEngine(EMOTION_DELAY_MIN, EMOTION_DELAY_MAX), [this] {
            pendingEmotion = 0;
            ShowEmotion();
        });
    // Owned from this moment: the player's selection of it now finds it completed.
    word->SetFoundWord(true);
    if (wordNormalMode)
        StartRoutine(ClaimAnimation(wordNormalMode->GetLettersFound(word->word)));
    FoundWordAction.Invoke();
}

// The cells are taken by value, so the routine keeps its own list across its waits. The pause
// grows with the index: 0, 1, 2 steps, so four letters set off at about 0, 0, 1 and 3 steps.
ww::Routine BotAI::ClaimAnimation(std::vector<LetterSuggestNormalModeObj*> cells) {
    float s = 1.f;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        LetterSuggestNormalModeObj* cell = cells[i];
        if (!cell)
            continue;
        ww::Node* tile = LetterSuggestNormalModeObj::TakeFlyingTile(cell->CellLetter());
        if (!tile) {
            // No tiles to show: the cell is revealed at once.
            cell->AnimationFoundLetter();
            if (GameManager* game = GameManager::TryInstance())
                game->WinGame(true);
        } else {
            // The first letter's fit is reused for the whole word, so its tiles share one size.
            if (i == 0)
                s = LetterSuggestNormalModeObj::FitScale(*tile, cell->Rect(), 1.f) * FLY_FIT;
            if (auto* show = tile->GetComponent<LetterShowObj>()) {
                show->SetBlockImage(blockFoundBot);
                show->VisibleBlockImage(true);
            }
            tilesInFlight.push_back(tile);
            StartRoutine(LandLetter(*cell, *tile, s));
        }
        co_await ww::Wait(LETTER_STEP * static_cast<float>(i));
    }
}

ww::Routine BotAI::LandLetter(LetterSuggestNormalModeObj& cell, ww::Node& tile, float scale) {
    tile.Rect().SetWorldPosition(cell.Rect().WorldPosition());
    tile.Rect().SetLocalScale(FLY_START_SCALE);
    AnimationUtility::Move(tile, cell.GetCenterPoint().WorldPosition(), FLY_SECONDS, 0.f);
    ww::Completion<> grown;
    AnimationUtility::Scale(tile, FLY_GROW * scale, FLY_SECONDS, 0.f, grown.Callback());
    // The move lasts as long as the growth, so waiting for the growth also covers the flight.
    co_await grown;
    cell.AnimationFoundLetter();
    ww::Completion<> landed;
    AnimationUtility::Scale(tile, scale, LAND_SECONDS, 0.f, landed.Callback());
    co_await landed;
    // Once attached, the tile belongs to the cell; left in the list, it would be hidden by
    // StopClaimAnimations.
    std::erase(tilesInFlight, &tile);
    cell.AttachTile(tile);
    if (GameManager* game = GameManager::TryInstance())
        game->WinGame(true);
}

void BotAI::StopClaimAnimations() {
    // Leaving the round: no letter of it may land on the next board or end a round later.
    if (!started)
        return;
    // Ends StartUp as well if that is still waiting, which would leave the bot without its
    // subscriptions; hence the check above.
    StopRoutines();
    for (ww::Node* tile : tilesInFlight)
        tile->SetActive(false);
    tilesInFlight.clear();
}

void BotAI::ShowEmotion() {
    const ww::Random::ScopedBind draws(OwnRandom());
    if (RandomUtility::RandomFloatHalvoEngine(0.f, 100.f) <= EMOTION_CHANCE)
        ShowEmotionOf(std::nullopt);
}

void BotAI::ShowEmotion(EmotionType emotionType) {
    const ww::Random::ScopedBind draws(OwnRandom());
    if (RandomUtility::RandomFloatHalvoEngine(0.f, 100.f) >= EMOTION_CHANCE)
        ShowEmotionOf(emotionType);
}

// Without a type the choice is among all emotions. A missing panel or a kind with no entries shows
// nothing.
void BotAI::ShowEmotionOf(const std::optional<EmotionType>& type) {
    const ww::Random::ScopedBind draws(OwnRandom());
    if (!emotions)
        return;
    // The panel's list, drawn from as the panel draws: uniformly from all, or from those of one kind.
    std::vector<const EmotionData*> pool;
    for (const EmotionData& e : emotions->emotionDatas)
        if (!type || e.emotionType == *type)
            pool.push_back(&e);
    if (pool.empty())
        return;
    const EmotionData& chosen = *pool[static_cast<std::size_t>(
        RandomUtility::RandomIntHalvoEngine(0, static_cast<int>(pool.size())))];
    if (MultiplayerManager* manager = MultiplayerManager::TryInstance())
        manager->ShowEmotion(AccountType::BOT, chosen);
}

// Only the timer is reset; the learned times stay for the next round.
void BotAI::BackHome() {
    isUpdate = false;
    startTime = RealNow();
    elapsedTime = 0.f;
}
