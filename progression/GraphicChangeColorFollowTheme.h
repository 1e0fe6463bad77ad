#pragma once
// Paints one graphic of its node (an image or a text) and its particle burst with a named colour of the
// current theme, now and after every theme change. The graphic keeps its own opacity when
// useAlphaOfGraphic is on, else takes the colour's. A burst that is playing when the theme changes is
// stopped and plays again 0.02 s later in the new colour; an idle burst only takes the colour for its
// next play (a theme change never sets one off). It paints nothing else.
#include <string>

#include "core/MonoHandler.h"
#include "platform/Event.h"

namespace ww {
class Graphic;
class ParticleBurst;
} // namespace ww

class GraphicChangeColorFollowTheme : public MonoHandler {
public:
    static constexpr float APPLY_DELAY = 0.02f;
    static constexpr float REPLAY_DELAY = 0.02f;

    std::string themeColorName;
    bool useAlphaOfGraphic = false;

    // Paints with the current theme now.
    void ApplyTheme();

protected:
    void OnCreated() override;
    void Start() override;

private:
    void Subscribe();
    ww::Routine StartUp();
    void FindTargets();

    ww::Graphic* graphic = nullptr;
    ww::ParticleBurst* particle = nullptr;
    ww::Connection themeConnection;
};
