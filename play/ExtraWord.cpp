/*
 * Keeps the extra words in a list and mirrors it as JSON under one save key: Start restores the
 * list, and both adding a word and claiming write it back through SaveWords. Adding a word does
 * not touch the indicator; lighting it takes a separate call to CheckEarnRewardExtraWord. A claim
 * empties the list and pays gold by the number of words it held. The flying tiles are visual only
 * and run in their own routine.
 */
#include "play/ExtraWord.h"

#include "core/DataManager.h"
#include "core/DataNameID.h"
#include "core/JsonArray.h"
#include "core/LetterTextBase.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "play/LetterShowObj.h"
#include "progression/GoldResource.h"
#include "ui/AnimationUtility.h"
#include "ui/PoolsManager.h"
#include "ui/UIScaleUitility.h"

namespace {
const std::string SAVE_KEY{DataNameID::extraWordsData};
}

void ExtraWord::Start() {
    if (auto* store = DataManager::Instance()) {
        const std::string saved = store->GetString(SAVE_KEY, "");
        if (!saved.empty()) {
            std::vector<std::string> words;
            std::string error;
            // Parsing goes into a local list, so a record that fails halfway leaves nothing in the
            // collection.
            if (JsonArray::FromJson(saved, words, &error)) {
                extraWordsFound = std::move(words);
            } else {
                // Written at once, so that the next start does not find (and copy) the damage again.
                const std::string kept = store->KeepBrokenValue(SAVE_KEY);
                ww::Log::Warn("[ExtraWord] The saved extra words cannot be read (" + error +
                              "); the collection starts empty" +
                              (kept.empty() ? "." : " (the saved record is kept under \"" + kept + "\")."));
                SaveWords();
            }
        }
    }
    // A restored collection may already be large enough to claim, so the indicator is set without
    // waiting for a new word.
    CheckEarnRewardExtraWord();
}

int ExtraWord::GoldPerWord() const {
    // Integer division: 30 gold over 10 words gives 3 each, 25 over 10 would give 2. A limit of
    // zero or less yields 0 instead of dividing by it.
    return MAX_EXTRA_WORD_FOUND_EARN_GOLD > 0 ? GOLD_REWARD_EXTRA_WORD / MAX_EXTRA_WORD_FOUND_EARN_GOLD : 0;
}

bool ExtraWord::CanClaim() const {
    return static_cast<int>(extraWordsFound.size()) >= MAX_EXTRA_WORD_FOUND_EARN_GOLD;
}

bool ExtraWord::FoundExtraWord(const std::string& extraWord) {
    // The comparison is exact, including case; a repeat returns false before anything is stored or
    // saved.
    for (const auto& word : extraWordsFound)
        if (word == extraWord)
            return false;
    extraWordsFound.push_back(extraWord);
    SaveWords();
    return true;
}

void ExtraWord::SaveWords() {
    // Collected words count towards a claim: they reach the disk at once.
    if (auto* store = DataManager::Instance()) {
        store->SetString(SAVE_KEY, JsonArray::ToJson(extraWordsFound));
        store->SaveDataInBackground();
    }
}

void ExtraWord::CheckEarnRewardExtraWord() {
    if (!wheelExtraWord)
        return;
    if (CanClaim()) {
        // Checked again when it fires: a claim in between has already put the indicator out.
        Delay(INDICATOR_DELAY, [this] {
            if (wheelExtraWord && CanClaim())
                wheelExtraWord->SetActive(true);
        });
    } else {
        wheelExtraWord->SetActive(false);
    }
}

void ExtraWord::PulseExtraWordPoint() {
    if (extraWordPoint)
        AnimationUtility::StretchAnimation(*extraWordPoint, REPEAT_PULSE_SCALE, 1.f, REPEAT_PULSE_SECONDS,
                                           0.f);
}

void ExtraWord::ShowEffect(const std::vector<LetterTextBase*>& letters) {
    StartRoutine(AnimationFoundExtraWord(letters));
}

// The vector is taken by value because the routine outlives the call that starts it. Only the
// pointers are copied, not the letters.
ww::Routine ExtraWord::AnimationFoundExtraWord(std::vector<LetterTextBase*> letters) {
    auto* pools = PoolsManager::TryInstance();
    if (letters.empty() || !letters.front() || !pools)
        co_return;
    // The first letter sets the final scale for all tiles of the word.
    const float scale = UIScaleUitility::ScaleRect(letters.front()->Rect(), pools->letterShowObjTemplate.size,
                                                   TILE_SIZE_RATIO);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        LetterTextBase* letter = letters[i];
        ww::Node* tile = letter ? pools->CreateLetterShowObj() : nullptr;
        if (tile) {
            if (auto* show = tile->GetComponent<LetterShowObj>())
                show->Setup(letter->GetLetter());
            else if (auto* text = tile->GetComponent<LetterTextBase>())
                text->SetLetter(letter->GetLetter());
            tile->Rect().SetWorldPosition(letter->Rect().WorldPosition());
            tile->Rect().SetLocalScale(TILE_START_SCALE);
            // Scaling and moving last equally long, so the end of the scaling also marks the
            // arrival: the tile is switched off and the button pulses.
            AnimationUtility::Scale(*tile, scale, TILE_FLY_SECONDS, 0.f, [this, tile] {
                tile->SetActive(false);
                if (extraWordPoint)
                    AnimationUtility::StretchAnimation(*extraWordPoint, ARRIVAL_PULSE_SCALE, 1.f,
                                                       ARRIVAL_PULSE_SECONDS, 0.f);
            });
            const ww::Vec2 to =
                extraWordPoint ? extraWordPoint->Rect().WorldPosition() : letter->Rect().WorldPosition();
            AnimationUtility::MoveRectTransform(*tile, to, TILE_FLY_SECONDS, 0.f);
        }
        // The pause grows with the index (0, 0.04, 0.08 s), so the first four tiles start at about
        // 0, 0, 0.04 and 0.12 s.
        co_await ww::Wait(TILE_SPACING * static_cast<float>(i));
    }
}

void ExtraWord::ExtraWordReward(bool doubleReward) {
    GoldResource* gold = goldResource;
    if (!gold) {
        ww::Log::Warn("[ExtraWord] No gold wallet to pay the extra words; the collection is kept.");
        return;
    }
    // The count is taken before the list is cleared, since the reward depends on it. Twelve words
    // at 3 gold pay 36, or 72 doubled.
    const int count = static_cast<int>(extraWordsFound.size());
    extraWordsFound.clear();
    CheckEarnRewardExtraWord();
    SaveWords();
    const float reward =
        static_cast<float>(GoldPerWord()) * (doubleReward ? 2.f : 1.f) * static_cast<float>(count);
    gold->EarnReward(reward, REWARD_ICONS, extraWordPoint ? &extraWordPoint->Rect() : nullptr,
                     REWARD_ICON_SPACING);
}
