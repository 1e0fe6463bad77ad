#include "platform/TweenEngine.h"

namespace ww {

TweenEngine::TweenEngine() = default;
TweenEngine::~TweenEngine() = default;
void TweenEngine::Update(float, float) {}
void TweenEngine::KillAll() {}
void TweenEngine::KillTarget(const Node&, bool) {}

} // namespace ww
