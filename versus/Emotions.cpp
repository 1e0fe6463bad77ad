/*
 * Builds the scrolling list of emotion buttons, moves the panel between its two places and opens
 * or closes its window. Start wires the round events and groups the emotions by kind, while
 * OnPlayGame resets the panel through the same toggle that opens and closes it. The two random
 * draws hand out copies from the list or from one kind's group.
 */
#include "versus/Emotions.h"

#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"
#include "ui/AnimationUtility.h"
#include "ui/RandomUtility.h"

void Emotions::Start() {
    if (!list && container && scrollRect && emotionItemTemplate.create) {
        list = std::make_unique<ScrollRectFrameWork::ExpandableListHandler<EmotionData>>(
            emotionDatas, emotionItemTemplate, *container, *scrollRect, expandAnimDuration);
        list->Setup();
    } else if (!list) {
        ww::Log::Error("[Emotions] " + GetNode().Path() + ": no list view, content or row template");
    }
    played = GameManager::PlayGameAction.Subscribe([this] { OnPlayGame(); });
    won = GameManager::WinGameAction.Subscribe([this] {
        Delay(WIN_MOVE_DELAY, [this] { GetRect().SetAnchoredPosition(pointPlaceWin); });
    });
    if (list)
        list->Refresh();
    OnPlayGame();
    BuildDictionary();
}

void Emotions::OnPlayGame() {
    GetRect().SetAnchoredPosition(pointPlacePlaying);
    // Set to true so that the toggle below flips it to false and runs the closing branch, whatever
    // state the last round left.
    visibleWindowEmotion = true;
    OnEventVisibleEmotion();
}

// Groups copies by kind once, at Start, so emotions added to the list later are missing from draws
// by kind.
void Emotions::BuildDictionary() {
    emotionsDictionary.clear();
    for (const EmotionData& emotion : emotionDatas)
        emotionsDictionary[emotion.emotionType].push_back(emotion);
}

void Emotions::OnEventVisibleEmotion() {
    visibleWindowEmotion = !visibleWindowEmotion;
    if (scrollRect)
        scrollRect->vertical = visibleWindowEmotion;
    if (!windowEmotion)
        return;
    // Clears an animation still running, so that a quick second toggle does not leave two of them
    // driving the window's scale.
    AnimationUtility::ClearAnimation(*windowEmotion);
    if (visibleWindowEmotion)
        AnimationUtility::StretchAnimation(*windowEmotion, OPEN_STRETCH, 1.f, OPEN_STRETCH_SECONDS, 0.f);
    else
        AnimationUtility::Scale(*windowEmotion, 0.f, CLOSE_SECONDS, 0.f);
}

std::optional<EmotionData> Emotions::GetRandomEmotionData() {
    if (emotionDatas.empty())
        return std::nullopt;
    const int index = RandomUtility::RandomInteger(0, static_cast<int>(emotionDatas.size()));
    return emotionDatas[static_cast<std::size_t>(index)];
}

std::optional<EmotionData> Emotions::GetRandomEmotionData(EmotionType emotionType) {
    auto found = emotionsDictionary.find(emotionType);
    if (found == emotionsDictionary.end() || found->second.empty())
        return std::nullopt;
    const int index = RandomUtility::RandomInteger(0, static_cast<int>(found->second.size()));
    return found->second[static_cast<std::size_t>(index)];
}
