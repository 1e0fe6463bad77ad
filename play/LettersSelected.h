#pragma once
// The preview strip above the wheel: one tile per selected letter, kept in step with the wheel's
// selection. When a board word is found it hands its tiles' positions to the current mode, whose
// flying letters start there; a wrong selection shakes and fades it. It never changes the selection
// and never judges a word.
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "platform/InstancePool.h"
#include "platform/Math.h"
#include "ui/PoolTemplate.h"

namespace ww {
class Image;
class Node;
} // namespace ww
class FadeTween;
class LetterShowObj;
class LetterTextBase;

class LettersSelected : public MonoHandler {
public:
    static constexpr float FADE_DURATION = 0.2f;
    static constexpr float SHAKE_DURATION = 0.2f;
    static constexpr float SHAKE_ROTATION = 50.f;         // degrees
    static constexpr ww::Vec2 SHAKE_POSITION{30.f, 10.f}; // canvas pixels
    static constexpr int SHAKE_VIBRATO = 30;
    static constexpr float SHAKE_RANDOMNESS = 15.f;
    static constexpr float TINT_DURATION = 0.2f;

    // Configuration.
    PoolTemplate letterShowTemplate;      // a strip tile (its node must carry a LetterShowObj)
    ww::Node* lettersContainer = nullptr; // its layout lines the tiles up
    FadeTween* fadeTween = nullptr;       // the strip's opacity
    ww::Image* boardSelectWord = nullptr; // the strip's background
    ww::Color colorSelectWrong = ww::Color::White();
    // When above 0 the background hugs the tiles with this margin on each side (canvas pixels).
    float backgroundPadding = 0.f;

    // State.
    std::string selectedWord;
    std::vector<LetterShowObj*> letterShowObjs;

    const std::vector<LetterShowObj*>& GetLetterShowObjs() const { return letterShowObjs; }

protected:
    void Start() override;

private:
    void OnSelectedWord(const std::string& word);
    void OnFoundWord(const std::vector<LetterTextBase*>& cells);
    void OnSelectedWrong();
    void ReturnAll();
    void Fade(float value, float delay, float duration, std::function<void()> callBack);
    void StopFades();
    // Opacity 0 at once, late fades dropped, tiles returned, the word emptied.
    void HideNow();
    void ApplyThemeBackground();
    void FitBackground();

    ww::InstancePool<LetterShowObj> levelPools;
    ww::Connections connections;
    // Bumped whenever the strip shows a new selection: a fade started for an older one must not
    // hide or empty the new one when it ends.
    int showing = 0;
};
