#pragma once
// The chapter bar of the result screen: a row of numbered steps, one per level of a chapter, each with
// a tile and a marker that shows once the level is done. It marks steps and tells when the row became
// full; it never decides which level counts or pays any reward (the classic mode does).
#include <functional>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Math.h"

namespace ww {
class Image;
class Node;
class ParticleBurst;
} // namespace ww
class LetterTextBase;

class ProgressItem : public MonoHandler {
public:
    // Builds one step under its container: a label for the number, the tile as the first child and
    // the marker as the second.
    using StepFactory = std::function<LetterTextBase&(ww::Node& container, int index)>;

    int totalPool = 10;
    float delayAction = 1.f;
    int currentProgress = 0;
    ww::ParticleBurst* effectUnlock = nullptr;
    StepFactory progressItemTemplate;
    std::vector<ww::Node*> containers;
    std::vector<ww::Image*> blockNormalImage;
    ww::Color colorUnlock = ww::Color::White();
    ww::Color colorNotUnlock = ww::Color::White();
    std::vector<LetterTextBase*> progressItems;
    bool complete = false;

    // Makes the steps (once), all unmarked, and hides the unlock effect.
    void Init();
    // Empties a full bar.
    void RefeshProgressItem();
    // Plays the unlock effect on the next step, marks it after delayAction and calls back half a
    // delayAction later; the bar counts as complete (and starts over) when that was its last step.
    void UpdateProgress(std::function<void()> callBack);
    // Brings a running UpdateProgress to its end at once: the step is marked (and a full bar counts as
    // complete) without its effect and without calling back.
    void FinishProgress();
    // Shows or hides the markers of steps start .. end - 1; the bar's progress becomes end.
    void VisibleProgressItem(int start, int end, bool visible);

    // Whether the step's marker shows (false for a step that does not exist).
    bool IsMarked(int index) const;

private:
    void MarkStep(int index, bool visible);
    ww::Node* Marker(int index) const;
};
