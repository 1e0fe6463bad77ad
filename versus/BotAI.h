#pragma once
// The opponent's side of a versus round. It does not solve the puzzle: it waits a time drawn from the
// player's own recent solving intervals (learned in versus rounds and kept under "userFoundWord"), then
// claims the first open word of the level in level order, shows it on the board in its own block colour
// and raises FoundWordAction. Its waits run on the real-time clock, so an app away for a while finds its
// claims overdue; past TimeOutMainMenu it stops without claiming.
#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "versus/EmotionData.h"

class BotAI : public MonoHandler {
public:
    static constexpr const char* USER_FOUND_WORD_KEY = "userFoundWord";

    ww::Event<> FoundWordAction;
    float TimeOutMainMenu = 30.0f;

    void Play();
    void ShowEmotion();
    void ShowEmotion(EmotionType emotionType);
};
