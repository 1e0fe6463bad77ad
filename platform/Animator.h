#pragma once
// Plays named animation clips on its node's subtree with the scene's tween engine: Play(name) starts a
// clip from its beginning (stopping the one that played), Stop() stops it where it stands. A looping
// clip plays until stopped; any other clip raises onClipEnd with its name when it reaches its end.
// Clip events raise onClipEvent (clip name, event index) at their times. Tracks whose path names no
// node are skipped with a log line. Like every tween, a clip goes on while its node is inactive.
#include <map>
#include <string>

#include "platform/AnimationClip.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/TweenEngine.h"

namespace ww {

class Animator : public Component {
public:
    void AddClip(AnimationClip clip);
    const AnimationClip* FindClip(const std::string& name) const;
    float ClipLength(const std::string& name) const; // 0 for an unknown clip

    // False (and nothing changes) when the animator has no clip of that name.
    bool Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return playing_.IsActive(); }
    bool IsPlaying(const std::string& name) const { return IsPlaying() && current_ == name; }
    const std::string& CurrentClip() const { return current_; }

    Event<const std::string&> onClipEnd;
    Event<const std::string&, int> onClipEvent;

protected:
    void OnDestroy() override { Stop(); }

private:
    std::map<std::string, AnimationClip> clips_;
    Tween playing_;
    std::string current_;
};

} // namespace ww
