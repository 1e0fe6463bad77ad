/*
 * Binds one list row to its emotion and passes a press on to MultiplayerManager for the player's
 * side; unbound rows ignore presses.
 */
#include "versus/EmotionItem.h"

#include "platform/Image.h"
#include "versus/MultiplayerManager.h"

void EmotionItem::Setup(EmotionData& dataObject, bool) {
    emotionData = dataObject;
    bound = true;
    if (icon)
        icon->sprite = emotionData.icon;
}

void EmotionItem::OnEventClicked() {
    if (!bound)
        return;
    if (MultiplayerManager* manager = MultiplayerManager::Instance())
        manager->ShowEmotion(AccountType::MY, emotionData);
}
