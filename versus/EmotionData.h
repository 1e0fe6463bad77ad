#pragma once
// One emotion a side can show in its account display's bubble: its kind, its button picture, the sound
// played with it and the pictures its bubble plays in turn.
#include <string>
#include <utility>
#include <vector>

enum class EmotionType { Happy = 0, Sad = 1, Angry = 2, Troll = 3 };

struct EmotionData {
    EmotionType emotionType = EmotionType::Happy;
    int id = 0;
    std::string icon; // sprite name
    std::string emotionSound;
    std::vector<std::string> emotionSpriteSheet; // sprite names

    EmotionData() = default;
    EmotionData(int id_, std::string icon_) : id(id_), icon(std::move(icon_)) {}
};
