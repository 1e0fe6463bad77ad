/*
 * Listens to the game's events, keeps the streak count and turns a found word into a combo.
 * OnFoundWord raises the count, looks for a matching grade and passes it to AddAchievement and
 * then ShowEffect. ShowEffect can be called while an earlier combo is still on screen, so it stops
 * the running tweens and the pending hide before starting new ones.
 */
#include "progression/TextShowEffect.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/TextCase.h"
#include "core/WordData.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenEngine.h"
#include "progression/AchievementScreenObj.h"
#include "services/LocalizationManager.h"

namespace {

int Letters(const WordData& word) {
    return static_cast<int>(TextCase::Characters(word.word).size());
}

} // namespace

const ComboData* ComboDataGroup::HasComboData(int countCorrect, const WordData& wordData) const {
    const int length = Letters(wordData);
    for (const ComboData& c : comboDatas)
        if (c.correctWordNumber == countCorrect && c.wordLength == length)
            return &c;
    return nullptr;
}

// Returns the first fitting entry in list order, not the one nearest to the streak. OnFoundWord
// only tests the result for null, so the order doesn't matter there.
const ComboData* ComboDataGroup::LastComboData(int countCorrect, const WordData& wordData) const {
    const int length = Letters(wordData);
    for (const ComboData& c : comboDatas)
        if (c.correctWordNumber <= countCorrect && c.wordLength == length)
            return &c;
    return nullptr;
}

// Without an achievement screen the credit is dropped, but the caller still shows the effect.
void ComboDataGroup::AddAchievement() const {
    if (auto* tracker = AchievementScreenObj::TryInstance())
        tracker->SetAchievement(achievementsType, 1);
}

void TextShowEffect::OnCreated() {
    connections += GameManager::PlayGameAction.Subscribe([this] { OnPlayGame(); });
    connections += GameManager::FoundWordAction.Subscribe([this](WordData& w) { OnFoundWord(w); });
    connections += GameManager::SelectedWrongAction.Subscribe([this] { OnSelectedWrong(); });
}

void TextShowEffect::OnPlayGame() {
    countSelectCorrect = 0;
    if (textEffectObj)
        textEffectObj->SetActive(false);
}

void TextShowEffect::OnSelectedWrong() {
    countSelectCorrect = 0;
}

void TextShowEffect::OnFoundWord(WordData& word) {
    // Counted before the empty check, so the streak runs even with no grades configured.
    ++countSelectCorrect;
    if (comboDataGroups.empty())
        return;
    for (const ComboDataGroup& group : comboDataGroups)
        if (group.HasComboData(countSelectCorrect, word)) {
            group.AddAchievement();
            ShowEffect(group);
            return;
        }
    // For example, if its only four-letter entry has streak 5, a four-letter word at streak 7
    // finds no exact match there but passes here, since 5 <= 7.
    const ComboDataGroup& last = comboDataGroups.back();
    if (last.LastComboData(countSelectCorrect, word)) {
        last.AddAchievement();
        ShowEffect(last);
    }
}

void TextShowEffect::ShowEffect(const ComboDataGroup& group) {
    // Recorded even when there is no node to show.
    lastShownGrade = group.name;
    if (!textEffectObj)
        return;
    ww::TweenEngine& tweens = GetScene().Tweens();
    if (textImage) {
        auto* texts = LocalizationManager::TryInstance();
        textImage->text = texts ? texts->SearchLocalization(group.textSprite) : group.textSprite;
    }
    textEffectObj->SetActive(true);
    tweens.KillTarget(*textEffectObj);
    textEffectObj->Rect().SetLocalScale(0.4f);
    tweens.Scale(*textEffectObj, 1.f, POP_SECONDS).SetEase(ww::Ease::OutBack);
    // The burst: every sparkle starts at the word's centre and flies out on its own spoke.
    const float count = static_cast<float>(effect.size());
    for (std::size_t i = 0; i < effect.size(); ++i) {
        ww::Node& s = *effect[i];
        tweens.KillTarget(s);
        if (auto* image = s.GetComponent<ww::Image>()) {
            // The fade runs on the image and the other tweens on the node, so each target is
            // killed separately.
            tweens.KillTarget(*image);
            image->color = image->color.WithAlpha(1.f);
            tweens.Fade(*image, 0.f, SPARKLE_SECONDS).SetEase(ww::Ease::InQuad);
        }
        // The half step centres each spoke in its sector: four sparkles fly at 45, 135, 225 and
        // 315 degrees.
        const float angle = 2.f * ww::PI * (static_cast<float>(i) + 0.5f) / count;
        // The ring is flattened to an ellipse, 330 across and 181.5 up from the centre.
        const ww::Vec2 out{std::cos(angle) * SPARKLE_DISTANCE, std::sin(angle) * SPARKLE_DISTANCE * 0.55f};
        s.Rect().SetAnchoredPosition({0, 0});
        s.Rect().SetLocalScale(1.f);
        tweens.Move(s, out, SPARKLE_SECONDS).SetEase(ww::Ease::OutQuad);
        tweens.Scale(s, 0.3f, SPARKLE_SECONDS);
    }
    // Drops the previous hide; otherwise a combo shown 1 s after another would vanish after 0.3 s.
    StopAllTasks();
    Delay(SHOW_SECONDS, [this] {
        if (textEffectObj)
            textEffectObj->SetActive(false);
    });
}
