#pragma once
// A row of a leaderboard list: the rank (the row's place + 1, with a medal disc for the first three),
// the avatar, the name, the score and the highlight of the player's own entry. Names are drawn as
// plain text (no colour tags) and cut to what the row shows.
#include <functional>
#include <string>

#include "progression/UserRanking.h"
#include "ui/ExpandableListItem.h"

namespace ww {
class Image;
class Node;
class Text;
} // namespace ww

class UserRankingItem : public ScrollRectFrameWork::ExpandableListItem<UserRanking> {
public:
    ww::Text* rankText = nullptr;
    ww::Image* medal = nullptr;  // behind the rank of the first three
    ww::Image* avatar = nullptr; // the avatar picture, over its disc
    ww::Image* avatarDisc = nullptr;
    ww::Text* nameText = nullptr;
    ww::Text* scoreText = nullptr;
    ww::Node* highLight = nullptr;
    std::function<std::string(int avatarIndex)> avatarSprite;

    void Setup(UserRanking& user, bool isExpanded) override;
};
