/*
 * Paints the node's image or text and its particle burst in the theme colour named by
 * themeColorName. It repaints on each theme change, on Start and once more after APPLY_DELAY.
 */
#include "progression/GraphicChangeColorFollowTheme.h"

#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Text.h"
#include "progression/ThemeManager.h"

void GraphicChangeColorFollowTheme::FindTargets() {
    ww::Node& node = GetNode();
    particle = node.GetComponent<ww::ParticleBurst>();
    // The image or text: the first graphic of the node that is not the burst.
    graphic = node.GetComponent<ww::Image>();
    // Text is a fallback; on a node with both, only the image is coloured.
    if (!graphic)
        graphic = node.GetComponent<ww::Text>();
}

void GraphicChangeColorFollowTheme::OnCreated() {
    // At once, so that a graphic hidden until later (a cell's letter) follows every change meanwhile.
    Subscribe();
}

// Called from OnCreated and again from Start, in case no ThemeManager existed the first time; the
// connection check prevents a double subscription.
void GraphicChangeColorFollowTheme::Subscribe() {
    if (themeConnection.Connected())
        return;
    if (auto* themes = ThemeManager::TryInstance())
        themeConnection = themes->UpdateTheme.Subscribe([this](int) { ApplyTheme(); });
}

void GraphicChangeColorFollowTheme::Start() {
    Subscribe();
    ApplyTheme();
    StartRoutine(StartUp());
}

ww::Routine GraphicChangeColorFollowTheme::StartUp() {
    co_await ww::Wait(APPLY_DELAY);
    ApplyTheme();
}

void GraphicChangeColorFollowTheme::ApplyTheme() {
    auto* themes = ThemeManager::TryInstance();
    if (!themes)
        return;
    FindTargets();
    const ww::Color color = themes->SearchThemeColorData(themeColorName);
    if (particle) {
        particle->startColor = color;
        if (particle->IsPlaying()) {
            particle->Stop();
            // The target is tested again because FindTargets may have changed it during the delay.
            Delay(REPLAY_DELAY, [this] {
                if (particle)
                    particle->Play();
            });
        }
    }
    if (graphic) {
        // With a graphic alpha of 0.4 and a theme alpha of 1, the flag keeps 0.4; without it the
        // result is 1.
        const float alpha = useAlphaOfGraphic ? graphic->color.a : color.a;
        graphic->color = color.WithAlpha(alpha);
    }
}
