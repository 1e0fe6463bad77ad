#pragma once
// The engine's show-case screen until the game's menus exist: a titled screen on a calm gradient, a
// button that plays a sound and pulses, a floating coin and a turning star, a scroll list of 50 rows,
// and a popup panel that scales in when its button is tapped and closes with its close button or the
// back key. Every node is named (demo/title, demo/play, demo/list/viewport/content/row_12,
// demo/popup, demo/popup/close, ...) so scripts and tests can drive it. It owns nothing outside its
// subtree and keeps no state beyond what the nodes show.
#include "platform/Component.h"
#include "platform/Event.h"

namespace ww {

class Node;
class Scene;

class DemoScene : public Component {
public:
    static constexpr int ROW_COUNT = 50;
    static constexpr float ROW_HEIGHT = 120.f;
    static constexpr float ROW_SPACING = 14.f;
    static constexpr float POPUP_OPEN_SECONDS = 0.35f;
    static constexpr float POPUP_CLOSE_SECONDS = 0.2f;
    static constexpr float POPUP_Y = 80.f;      // canvas pixels above the centre
    static constexpr float POPUP_SLIDE = 160.f; // the panel rises this far as it opens
    static constexpr float STAR_TURN_SECONDS = 6.f;
    static constexpr float COIN_FLOAT_SECONDS = 1.4f;
    static constexpr float COIN_FLOAT_HEIGHT = 26.f;

    // Builds the screen under `parent` as a node named "demo".
    static DemoScene& Build(Scene& scene, Node& parent);

    void OpenPopup();
    void ClosePopup();
    bool IsPopupOpen() const { return popupOpen_; }
    // The sound the play button plays next (it climbs through the combo notes).
    int SoundsPlayed() const { return soundsPlayed_; }

protected:
    void Start() override;

private:
    void PlaySound();

    Node* popup_ = nullptr;
    Node* shade_ = nullptr;
    Node* play_ = nullptr;
    Node* star_ = nullptr;
    Node* coin_ = nullptr;
    bool popupOpen_ = false;
    int soundsPlayed_ = 0;
    Connections connections_;
};

} // namespace ww
