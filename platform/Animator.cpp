/*
 * Turns a clip's keyframes into one tween sequence on the scene's engine. Play stops the running
 * sequence, finds each track's node, inserts a tween or callback per key and then the events. The
 * sequence handle and the current clip name are kept together, so Stop resets both.
 */
#include "platform/Animator.h"

#include "platform/CanvasGroup.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"

namespace ww {

namespace {
// A tween that takes the node's property to the key's value (from wherever it stands then).
Tween KeyTween(TweenEngine& tweens, Node& node, ClipProperty property, const ClipKey& key, float duration) {
    const float* v = key.value;
    switch (property) {
    case ClipProperty::AnchoredPosition:
        return tweens.Move(node, {v[0], v[1]}, duration);
    case ClipProperty::Scale:
        return tweens.Scale(node, Vec2{v[0], v[1]}, duration);
    case ClipProperty::Rotation:
        return tweens.Rotate(node, v[0], duration);
    case ClipProperty::Size:
        return tweens.Size(node, {v[0], v[1]}, duration);
    // An existing CanvasGroup is preferred, then a Graphic; a node with neither gains a
    // CanvasGroup, which stays on it after the clip ends.
    case ClipProperty::Alpha: {
        if (auto* group = node.GetComponent<CanvasGroup>())
            return tweens.Fade(*group, v[0], duration);
        if (auto* graphic = node.GetComponent<Graphic>())
            return tweens.Fade(*graphic, v[0], duration);
        return tweens.Fade(node.AddComponent<CanvasGroup>(), v[0], duration);
    }
    case ClipProperty::Color:
        if (auto* graphic = node.GetComponent<Graphic>())
            return tweens.Colour(*graphic, {v[0], v[1], v[2], v[3]}, duration);
        break;
    case ClipProperty::FillAmount:
        if (auto* image = node.GetComponent<Image>())
            return tweens.Fill(*image, v[0], duration);
        break;
    case ClipProperty::Active:
        break;
    }
    // An empty tween tells Play that there is nothing to insert, as when a Color track's node has
    // no Graphic.
    return {};
}
} // namespace

void Animator::AddClip(AnimationClip clip) {
    // The name is copied first because the clip is moved from in the next statement. A clip
    // already stored under that name is replaced.
    std::string name = clip.name;
    clips_[name] = std::move(clip);
}

const AnimationClip* Animator::FindClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

float Animator::ClipLength(const std::string& name) const {
    const AnimationClip* clip = FindClip(name);
    return clip ? clip->Length() : 0.f;
}

bool Animator::Play(const std::string& name) {
    const AnimationClip* clip = FindClip(name);
    if (!clip) {
        Log::Warn("animator of " + GetNode().Path() + " has no clip \"" + name + "\"");
        return false;
    }
    // This comes after the lookup, so an unknown name leaves the running clip alone.
    Stop();
    TweenEngine& tweens = GetScene().Tweens();
    Sequence seq = tweens.NewSequence();
    for (const ClipTrack& track : clip->tracks) {
        Node* node = GetNode().Find(track.path);
        if (!node) {
            Log::Warn("clip \"" + name + "\" of " + GetNode().Path() + ": no node \"" + track.path + "\"");
            continue;
        }
        for (std::size_t i = 0; i < track.keys.size(); ++i) {
            const ClipKey& key = track.keys[i];
            // Switching a node on or off has no in-between values, so it is a callback at the
            // key's time instead of a tween.
            if (track.property == ClipProperty::Active) {
                bool on = key.value[0] >= 0.5f;
                seq.InsertCallback(key.time, [node, on] { node->SetActive(on); });
                continue;
            }
            // The first key is reached at once at its time; each later one from the key before it.
            float at = i == 0 ? key.time : track.keys[i - 1].time;
            // With keys at 0.2 and 0.5, the first tween starts at 0.2 and lasts 0, the second
            // starts at 0.2 and lasts 0.3. A key earlier than its predecessor gets duration 0
            // instead of a negative one.
            float duration = i == 0 ? 0.f : std::max(0.f, key.time - at);
            Tween t = KeyTween(tweens, *node, track.property, key, duration);
            if (t.IsActive())
                seq.Insert(at, t.SetEase(key.ease));
        }
    }
    for (const ClipEvent& e : clip->events) {
        int index = e.index;
        seq.InsertCallback(e.time, [this, name, index] { onClipEvent.Invoke(name, index); });
    }
    seq.InsertCallback(clip->Length(), [] {}); // the end waits for the clip's length, skipped tracks included
    seq.SetId(this);
    if (clip->loop)
        seq.SetLoops(-1);
    else
        seq.OnComplete([this, name] {
            // The name is cleared before onClipEnd is raised, so a listener that plays another
            // clip from there keeps the new name.
            if (current_ == name)
                current_.clear();
            onClipEnd.Invoke(name);
        });
    current_ = name;
    playing_ = seq;
    return true;
}

void Animator::Stop() {
    playing_.Kill();
    playing_ = {};
    current_.clear();
}

} // namespace ww
