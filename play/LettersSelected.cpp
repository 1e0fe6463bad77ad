#include "play/LettersSelected.h"

#include "core/BaseGameMode.h"
#include "core/GameManager.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/TweenEngine.h"
#include "play/LetterObjManager.h"
#include "play/LetterShowObj.h"
#include "progression/ThemeManager.h"
#include "ui/AnimationUtility.h"
#include "ui/FadeTween.h"
#include "ui/PoolsManager.h"

namespace {
// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        len = std::min(len, text.size() - i);
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}
} // namespace

void LettersSelected::Start() {
    if (!lettersContainer)
        lettersContainer = &GetNode();
    if (letterShowTemplate.IsSet()) {
        levelPools.Init(
            *lettersContainer,
            [this](ww::Node& parent) -> LetterShowObj& {
                ww::Node& made = letterShowTemplate.create(parent);
                auto* tile = made.GetComponent<LetterShowObj>();
                return tile ? *tile : made.AddComponent<LetterShowObj>();
            },
            1);
    } else {
        ww::Log::Warn("[LettersSelected] No strip tile template is set; the strip stays empty.");
    }
    if (fadeTween)
        fadeTween->SetValueCanvas(0.f);
    ReturnAll();
    ApplyThemeBackground();

    connections += LetterObjManager::SelectedWordAction.Subscribe(
        [this](const std::string& word) { OnSelectedWord(word); });
    connections += GameManager::AnimationFoundWordAction.Subscribe(
        [this](const std::vector<LetterTextBase*>& cells) { OnFoundWord(cells); });
    connections += GameManager::SelectedWrongAction.Subscribe([this] { OnSelectedWrong(); });
    connections += GameManager::WinGameAction.Subscribe([this] { HideNow(); });
    connections += GameManager::PlayGameAction.Subscribe([this] {
        ReturnAll();
        selectedWord.clear();
        ApplyThemeBackground();
    });
    connections += GameManager::BackHomeAction.Subscribe([this] {
        // Left with a selection on it (typed letters, then Escape), the strip must not come back shown
        // and empty on the next level: it hides as it does at start-up.
        HideNow();
        if (auto* pools = PoolsManager::TryInstance())
            pools->ResetLetterShow();
    });
}

void LettersSelected::ReturnAll() {
    if (levelPools.Initialized())
        levelPools.ReturnAll();
    letterShowObjs.clear();
}

void LettersSelected::ApplyThemeBackground() {
    if (!boardSelectWord)
        return;
    auto* themes = ThemeManager::TryInstance();
    (themes ? themes->GetCurrentThemeData() : ThemeManager::BuiltInTheme())
        .boardSelectWord.ApplyTo(*boardSelectWord);
}

void LettersSelected::Fade(float value, float delay, float duration, std::function<void()> callBack) {
    if (!fadeTween) {
        if (callBack)
            callBack();
        return;
    }
    fadeTween->SetValue(value);
    fadeTween->SetDelay(delay);
    fadeTween->SetAnimDuration(duration);
    fadeTween->Play(std::move(callBack));
}

void LettersSelected::StopFades() {
    ww::TweenEngine& tweens = GetScene().Tweens();
    if (fadeTween && fadeTween->target)
        tweens.KillTarget(*fadeTween->target);
    if (boardSelectWord)
        tweens.KillTarget(*boardSelectWord, true); // the tint stays as it was meant to end
    if (lettersContainer)
        tweens.KillTarget(*lettersContainer, true); // a shake ends where it started
}

void LettersSelected::OnSelectedWord(const std::string& word) {
    ++showing;
    StopFades();
    if (fadeTween)
        fadeTween->SetValueCanvas(1.f);
    ReturnAll();
    selectedWord = word;
    if (!levelPools.Initialized())
        return;
    for (const auto& ch : Characters(word)) {
        LetterShowObj& tile = levelPools.Get();
        ww::Node& node = tile.GetNode();
        node.SetAsLastSibling(); // the layout lines the tiles up in sibling order
        node.Rect().SetLocalScale(1.f);
        node.Rect().SetLocalRotation(0.f);
        tile.Setup(ch);
        letterShowObjs.push_back(&tile);
    }
    FitBackground();
}

void LettersSelected::FitBackground() {
    if (!lettersContainer)
        return;
    if (auto* layout = lettersContainer->GetComponent<ww::LayoutGroup>())
        layout->LayoutNow();
    if (boardSelectWord && backgroundPadding > 0.f) {
        // An empty strip shows no stub of a pill.
        boardSelectWord->SetEnabled(!letterShowObjs.empty());
        ww::RectTransform& bg = boardSelectWord->GetNode().Rect();
        const float width = lettersContainer->Rect().Size().x * lettersContainer->Rect().LocalScale().x;
        bg.SetSize({width + 2.f * backgroundPadding, bg.Size().y});
    }
}

void LettersSelected::OnFoundWord(const std::vector<LetterTextBase*>& cells) {
    const int shown = showing;
    Fade(0.f, 0.f, FADE_DURATION, [this, shown] {
        if (shown != showing)
            return;
        ReturnAll();
        selectedWord.clear();
    });
    if (cells.empty())
        return;
    FitBackground(); // the tiles stand where the layout puts them, even if it has not run this frame
    std::vector<ww::Vec2> points;
    for (LetterShowObj* tile : letterShowObjs)
        points.push_back(tile->GetNode().Rect().WorldPosition());
    // A word found with fewer tiles than cells (a shorter selection) still gets a start for every cell.
    const ww::Vec2 fallback = points.empty() ? GetRect().WorldPosition() : points.back();
    while (points.size() < cells.size())
        points.push_back(fallback);
    auto* game = GameManager::TryInstance();
    BaseGameMode* mode = game ? game->GetCurrentGameMode() : nullptr;
    if (mode)
        mode->StartRoutine(mode->AnimationFoundWord(cells, std::move(points)));
}

void LettersSelected::OnSelectedWrong() {
    const int shown = showing;
    ww::TweenEngine& tweens = GetScene().Tweens();
    if (lettersContainer) {
        tweens.KillTarget(*lettersContainer, true);
        lettersContainer->Rect().SetLocalRotation(0.f);
        tweens.ShakeRotation(*lettersContainer, SHAKE_DURATION, SHAKE_ROTATION, SHAKE_VIBRATO,
                             SHAKE_RANDOMNESS, true);
        tweens.ShakePosition(*lettersContainer, SHAKE_DURATION, SHAKE_POSITION, SHAKE_VIBRATO,
                             SHAKE_RANDOMNESS, true);
    }
    auto fadeOut = [this, shown] {
        if (shown == showing)
            Fade(0.f, 0.f, FADE_DURATION, {});
    };
    if (boardSelectWord)
        AnimationUtility::Color(*boardSelectWord, colorSelectWrong, TINT_DURATION, 0.f, fadeOut);
    else
        Delay(TINT_DURATION, fadeOut);
}

void LettersSelected::HideNow() {
    ++showing;
    StopFades();
    if (fadeTween)
        fadeTween->SetValueCanvas(0.f);
    ReturnAll();
    selectedWord.clear();
}
