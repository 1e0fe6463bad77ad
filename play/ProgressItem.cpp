/*
 * Drives the chapter bar from one counter, currentProgress, the index of the next step to mark.
 * Init has to run first, since the other methods work on the steps it makes. UpdateProgress moves
 * the counter on at once but marks the step in a delayed task, so FinishProgress can cut that task
 * short and still know which steps belong marked. A full bar sets complete and puts the counter
 * back to 0 while its markers stay up, until RefeshProgressItem clears them.
 */
#include "play/ProgressItem.h"

#include <algorithm>
#include <string>

#include "core/LetterTextBase.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Scene.h"
#include "ui/AnimationUtility.h"

void ProgressItem::Init() {
    if (!progressItems.empty())
        return;
    if (!progressItemTemplate) {
        ww::Log::Error("[ProgressItem] No step template: the chapter bar stays empty.");
        return;
    }
    if (static_cast<int>(containers.size()) < totalPool)
        ww::Log::Warn("[ProgressItem] " + std::to_string(containers.size()) + " containers for " +
                      std::to_string(totalPool) + " steps: the bar is shorter.");
    // Ends at the first null container too, so progressItems has no gaps and one index means the
    // same step in every list.
    for (int i = 0; i < totalPool && i < static_cast<int>(containers.size()); ++i) {
        if (!containers[static_cast<std::size_t>(i)])
            break;
        LetterTextBase& step = progressItemTemplate(*containers[static_cast<std::size_t>(i)], i);
        step.SetLetter(std::to_string(i + 1));
        progressItems.push_back(&step);
        ww::Node& node = step.GetNode();
        // A step without children still adds a null, which keeps this list in line with
        // progressItems.
        blockNormalImage.push_back(node.ChildCount() > 0 ? node.Child(0).GetComponent<ww::Image>() : nullptr);
    }
    for (int i = 0; i < static_cast<int>(progressItems.size()); ++i)
        MarkStep(i, false);
    if (effectUnlock)
        effectUnlock->GetNode().SetActive(false);
}

void ProgressItem::RefeshProgressItem() {
    if (!complete)
        return;
    for (int i = 0; i < static_cast<int>(progressItems.size()); ++i)
        MarkStep(i, false);
    complete = false;
}

void ProgressItem::UpdateProgress(std::function<void()> callBack) {
    const int index = currentProgress;
    if (index >= 0 && index < static_cast<int>(progressItems.size()) && effectUnlock) {
        ww::Node& effect = effectUnlock->GetNode();
        effect.SetActive(true);
        effect.Rect().SetWorldPosition(
            progressItems[static_cast<std::size_t>(index)]->GetRect().WorldPosition());
        effectUnlock->Play();
    }
    // Counted before the delay: from 3, the task marks step 3 by its captured index, while
    // FinishProgress already sees 4 and marks steps 0 to 3.
    ++currentProgress;
    Delay(delayAction, [this, index, callBack = std::move(callBack)]() mutable {
        MarkStep(index, true);
        if (ww::Node* marker = Marker(index))
            AnimationUtility::StretchAnimation(*marker, 1.35f, 1.f, 0.12f, 0.f);
        Delay(delayAction / 2, [this, callBack = std::move(callBack)] {
            if (currentProgress >= totalPool) {
                complete = true;
                currentProgress = 0;
            }
            if (callBack)
                callBack();
        });
    });
}

void ProgressItem::FinishProgress() {
    if (GetScene().Scheduler().PendingFor(*this) == 0)
        return; // no step under way
    StopAllTasks();
    for (int i = 0; i < currentProgress && i < static_cast<int>(progressItems.size()); ++i) {
        // A stretch still running would go on scaling the marker, so it is cleared before MarkStep
        // sets the scale to 1.
        if (ww::Node* marker = Marker(i))
            AnimationUtility::ClearAnimation(*marker);
        MarkStep(i, true);
    }
    if (effectUnlock)
        effectUnlock->GetNode().SetActive(false);
    if (currentProgress >= totalPool) {
        complete = true;
        currentProgress = 0;
    }
}

void ProgressItem::VisibleProgressItem(int start, int end, bool visible) {
    for (int i = std::max(start, 0); i < end && i < static_cast<int>(progressItems.size()); ++i)
        MarkStep(i, visible);
    // With start 0 and end 4, steps 0 to 3 change and the next UpdateProgress works on step 4.
    currentProgress = end;
}

bool ProgressItem::IsMarked(int index) const {
    const ww::Node* marker = Marker(index);
    return marker && marker->ActiveSelf();
}

ww::Node* ProgressItem::Marker(int index) const {
    if (index < 0 || index >= static_cast<int>(progressItems.size()))
        return nullptr;
    ww::Node& node = progressItems[static_cast<std::size_t>(index)]->GetNode();
    return node.ChildCount() > 1 ? &node.Child(1) : nullptr;
}

// An index outside the row is ignored, so a bar with fewer steps than totalPool can still count up
// to full.
void ProgressItem::MarkStep(int index, bool visible) {
    if (index < 0 || index >= static_cast<int>(progressItems.size()))
        return;
    if (ww::Node* marker = Marker(index)) {
        marker->SetActive(visible);
        marker->Rect().SetLocalScale(1.f);
    }
    progressItems[static_cast<std::size_t>(index)]->SetColorLetter(visible ? colorNotUnlock : colorUnlock);
}
