#pragma once
// Drives every tween of a scene from the scene's frame step. (Being filled in: tween kinds, easings,
// sequences; the scene relies only on the members below.)
namespace ww {

class Node;

class TweenEngine {
public:
    TweenEngine();
    ~TweenEngine();
    void Update(float dt, float realDt);
    void KillAll();
    void KillTarget(const Node& target, bool complete = false);
};

} // namespace ww
