/*
 * Drives one board cell: its letter, bonus marker, found effect, hint flight and dictionary tap.
 * SetUp must come first for a level, because it drops the cell's word links; AddWordData then
 * connects the words that run through it. A reveal passes through AnimationFoundLetter, which
 * tells those words and pays the bonus, whether it is called directly or at the end of a ShowHint
 * flight. The hint's delayed steps compare setUpCount with the value they started with, so a
 * rebuilt cell ignores a flight begun for its previous letter.
 */
#include "play/LetterSuggestNormalModeObj.h"

#include "core/BaseGameMode.h"
#include "core/GameManager.h"
#include "core/WordData.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenEngine.h"
#include "platform/Viewport.h"
#include "play/LetterShowObj.h"
#include "play/WordNormalMode.h"
#include "progression/GiftManager.h"
#include "progression/ThemeManager.h"
#include "services/LocalizationManager.h"
#include "ui/AnimationUtility.h"
#include "ui/PoolsManager.h"
#include "ui/UIScaleUitility.h"

void LetterSuggestNormalModeObj::OnCreated() {
    if (auto* button = GetNode().GetComponent<ww::Button>())
        connections += button->onClick.Subscribe([this] { OnEventShowDictionary(); });
}

// With a canvas group the answer comes from its alpha, which SetUp sets to 0 for an empty letter
// and 1 otherwise; without one the stored letter decides.
bool LetterSuggestNormalModeObj::HasLetter() const {
    return canvas ? canvas->alpha > 0.f : !cellLetter.empty();
}

void LetterSuggestNormalModeObj::HideMarkers() {
    for (auto* marker : resourcesObj)
        if (marker)
            marker->SetActive(false);
}

// A negative resource means no bonus. An index past the end of resourcesObj, or one with a null
// entry, still counts as a bonus but shows no marker.
void LetterSuggestNormalModeObj::SetUp(const std::string& letter, bool visibleLetter, int resource) {
    // Invalidates the hint flights still in the air: their callbacks hold the old count and put
    // the tile away instead of revealing this letter.
    ++setUpCount;
    if (flashImage) {
        // The fade has to stop before alpha is zeroed, or a running tween would go on writing its
        // own values over it.
        GetScene().Tweens().KillTarget(*flashImage);
        flashImage->color.a = 0.f;
    }
    if (blockEmptyImage) {
        if (auto* themes = ThemeManager::TryInstance()) {
            // A cell on the board takes a new theme at once, not only with the next level.
            if (!themeConnection.Connected())
                themeConnection = themes->UpdateTheme.Subscribe([this](int) {
                    if (blockEmptyImage)
                        ThemeManager::Instance()->GetCurrentThemeData().blockEmpty.ApplyTo(*blockEmptyImage);
                });
            themes->GetCurrentThemeData().blockEmpty.ApplyTo(*blockEmptyImage);
        }
    }
    wordDatas.clear();
    cellLetter = letter;
    if (letterText)
        letterText->GetNode().SetActive(true);
    SetLetter(letter);
    VisibleLetter(visibleLetter);
    if (canvas)
        canvas->alpha = letter.empty() ? 0.f : 1.f;
    HideMarkers();
    resourceId = resource;
    resourceBonus = resource >= 0;
    if (resourceBonus && resource < static_cast<int>(resourcesObj.size()) &&
        resourcesObj[static_cast<std::size_t>(resource)])
        resourcesObj[static_cast<std::size_t>(resource)]->SetActive(true);
    coinsPaid = 0;
}

// The target is captured by reference and read only after PLACE_DELAY, so it has to outlive that
// wait.
void LetterSuggestNormalModeObj::SetPosition(ww::RectTransform& target) {
    // The grid layout places the slots during the frame; the cell follows once they stand.
    Delay(PLACE_DELAY, [this, &target] { Rect().SetWorldPosition(target.WorldPosition()); });
}

// Adding the same word twice has no effect, which keeps ShowHint from advancing its hintIndex
// twice for one cell. A newly linked word is told at once that this letter is still hidden.
void LetterSuggestNormalModeObj::AddWordData(WordData& wordData) {
    for (auto* w : wordDatas)
        if (w == &wordData)
            return;
    wordData.VisibleLetter(this, false);
    wordDatas.push_back(&wordData);
}

void LetterSuggestNormalModeObj::VisibleObj(bool value) {
    GetNode().SetActive(value);
}

void LetterSuggestNormalModeObj::VisibleLetter(bool visible) {
    if (letterText) {
        letterText->GetNode().SetActive(visible);
        letterText->GetNode().Rect().SetLocalScale(1.f);
    }
    if (foundObj) {
        foundObj->SetActive(visible);
        foundObj->Rect().SetLocalScale(1.f);
    }
    isShow = visible;
}

// The words are told before the bonus is looked at, so a cell without a bonus still reports its
// letter as shown.
void LetterSuggestNormalModeObj::AnimationFoundLetter() {
    isShow = true;
    if (auto* pools = PoolsManager::TryInstance()) {
        if (ww::Node* effect = pools->RegisterEffectFoundLetter()) {
            effect->Rect().SetWorldPosition(Rect().WorldPosition());
            effect->SetAsLastSibling();
            std::vector<ww::ParticleBurst*> bursts;
            effect->GetComponentsInChildren(bursts);
            for (auto* burst : bursts)
                burst->Play();
        }
    }
    for (auto* word : wordDatas)
        word->VisibleLetter(this, true);
    if (!resourceBonus)
        return;
    // RemoveBonus resets resourceId to -1, so the id is copied first. Clearing the bonus before
    // paying means a second call for the same cell stops at the check above and pays nothing.
    const int paid = resourceId;
    RemoveBonus();
    if (paid == RESOURCE_COIN) {
        auto* game = GameManager::TryInstance();
        // Without a game manager the coin is worth 1.
        const int value = game ? game->GOLD_REWARD_FOUND_LETTER : 1;
        coinsPaid += value;
        if (auto* gifts = GiftManager::TryInstance())
            gifts->EarnGiftReward(GiftManager::GIFT_GOLD, false, value, &Rect());
    }
}

void LetterSuggestNormalModeObj::RemoveBonus() {
    resourceBonus = false;
    resourceId = -1;
    HideMarkers();
}

void LetterSuggestNormalModeObj::ShakeAnimation() {
    ww::Node& node = GetNode();
    // A shake ends where it started: one begun during the last would leave the cell askew, so the
    // last comes to rest first.
    GetScene().Tweens().KillTarget(node, true);
    AnimationUtility::ShakeRotation(node, SHAKE_SECONDS, SHAKE_ROTATION, SHAKE_VIBRATO, SHAKE_RANDOMNESS,
                                    0.f);
    AnimationUtility::ShakePosition(node, SHAKE_SECONDS, ww::Viewport::CanvasToWorld({SHAKE_X, SHAKE_Y}),
                                    SHAKE_VIBRATO, SHAKE_RANDOMNESS, 0.f);
}

void LetterSuggestNormalModeObj::FlashAnimation() {
    if (!flashImage)
        return;
    ww::TweenEngine& tweens = GetScene().Tweens();
    ww::Image& halo = *flashImage;
    // Stops a flash still in progress, so that an earlier fade-out does not pull against the new
    // fade-in.
    tweens.KillTarget(halo);
    tweens.Fade(halo, 1.f, FLASH_IN_SECONDS).OnComplete([&tweens, &halo] {
        tweens.Fade(halo, 0.f, FLASH_OUT_SECONDS);
    });
}

// Marks the cell as shown at once, while the words and the bonus wait until the tile arrives. The
// flight starts at buttonTarget, else at the board's hint start point, else at the cell itself.
void LetterSuggestNormalModeObj::ShowHint(ww::RectTransform* buttonTarget) {
    const int build = setUpCount;
    isShow = true;
    auto reveal = [this] {
        AnimationFoundLetter();
        for (auto* word : wordDatas) {
            ++word->hintIndex;
            // Counts hints per word: for a three-letter word, the step of hintIndex from 2 to 3
            // meets the length and marks the word found.
            if (word->hintIndex >= static_cast<int>(WordNormalMode::SplitLetters(word->word).size()))
                word->SetFoundWord(true);
        }
    };
    ww::Node* tile = TakeFlyingTile(cellLetter);
    if (!tile) {
        reveal(); // no tiles to fly: the cell is revealed at once
        return;
    }
    const float s = FitScale(*tile, Rect(), 1.f);
    const ww::Vec2 start = buttonTarget ? buttonTarget->WorldPosition()
                           : board      ? board->HintStartPoint()
                                        : Rect().WorldPosition();
    tile->Rect().SetWorldPosition(start);
    tile->Rect().SetLocalScale(0.f);
    AnimationUtility::Move(*tile, GetCenterPoint().WorldPosition(), HINT_FLY_SECONDS, 0.f);
    // Move and scale share HINT_FLY_SECONDS, so the end of the growth is also the moment of
    // landing. The tile overshoots to HINT_GROW times its fitted scale, then settles to s before
    // it is attached.
    AnimationUtility::Scale(*tile, HINT_GROW * s, HINT_FLY_SECONDS, 0.f, [this, tile, s, build, reveal] {
        if (build != setUpCount || !GetNode().ActiveSelf()) {
            tile->SetActive(false); // the board was left or rebuilt meanwhile
            return;
        }
        reveal();
        AnimationUtility::Scale(*tile, s, HINT_SETTLE_SECONDS, 0.f, [this, tile, build] {
            if (build == setUpCount && GetNode().ActiveSelf())
                AttachTile(*tile);
            else
                tile->SetActive(false); // not left floating over the next board
        });
    });
}

// Returns null when there is no pool or it yields no tile; ShowHint then reveals without a flight.
ww::Node* LetterSuggestNormalModeObj::TakeFlyingTile(const std::string& letter) {
    auto* pools = PoolsManager::TryInstance();
    ww::Node* tile = pools ? pools->CreateLetterShowObj() : nullptr;
    if (!tile)
        return nullptr;
    // A tile that landed before still hangs under its old cell; tiles fly from the pool's layer.
    AnimationUtility::ClearAnimation(*tile);
    ww::Node* layer = pools->letterShowObjContainer ? pools->letterShowObjContainer
                      : pools->poolContainer        ? pools->poolContainer
                                                    : &pools->GetNode();
    if (tile->Parent() != layer)
        tile->SetParent(*layer);
    tile->SetAsLastSibling();
    tile->Rect().SetLocalRotation(0.f);
    tile->Rect().SetLocalScale(1.f);
    if (auto* show = tile->GetComponent<LetterShowObj>()) {
        show->Setup(letter);
        return tile;
    }
    if (auto* text = tile->GetComponent<LetterTextBase>())
        text->SetLetter(letter);
    return tile;
}

// Measures the tile at scale 1, so the result does not depend on the scale an earlier use left
// behind, then puts the current scale back.
float LetterSuggestNormalModeObj::FitScale(ww::Node& tile, const ww::RectTransform& target, float ratio) {
    const ww::Vec2 keep = tile.Rect().LocalScale();
    tile.Rect().SetLocalScale(1.f);
    const float s = UIScaleUitility::ScaleRect(target, tile.Rect(), ratio);
    tile.Rect().SetLocalScale(keep);
    return s;
}

void LetterSuggestNormalModeObj::AttachTile(ww::Node& tile) {
    // The tile keeps where and how large it stands; the cell's own scale applies to it from now on.
    const float cellScale = Rect().LocalScale().x;
    // Read before the parent changes, since reparenting may rewrite the local scale. With a tile
    // at 0.6 and a cell at 0.5 the new local scale is 1.2, and 1.2 x 0.5 gives 0.6 again. A cell
    // scale of 0 skips the division.
    const float tileScale = tile.Rect().LocalScale().x;
    tile.SetParent(GetNode(), true);
    tile.Rect().SetLocalScale(cellScale > 0.f ? tileScale / cellScale : tileScale);
}

// Opens only for English, and only for a cell with a letter and at least one linked word. A
// current mode can refuse it, but having no mode does not block it.
void LetterSuggestNormalModeObj::OnEventShowDictionary() {
    auto* game = GameManager::TryInstance();
    auto* mode = game ? game->GetCurrentGameMode() : nullptr;
    if (mode && !mode->IsShowDictionary())
        return;
    auto* localization = LocalizationManager::TryInstance();
    if (!localization || !localization->IsEnglish())
        return;
    if (!HasLetter() || wordDatas.empty())
        return;
    if (board && board->onShowDictionary)
        board->onShowDictionary(wordDatas);
}
