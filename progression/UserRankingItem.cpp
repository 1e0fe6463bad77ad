/*
 * Fills one leaderboard row from a user, taking the rank from the row's position rather than from
 * the user's ranking field. Unset widgets are skipped.
 */
#include "progression/UserRankingItem.h"

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "progression/RankingName.h"

namespace {

// Dark enough for the white figure on every disc.
constexpr ww::Color DISCS[] = {
    ww::Color::FromRgb(0x6A4C93), ww::Color::FromRgb(0x1D5F8A), ww::Color::FromRgb(0x2A6F55),
    ww::Color::FromRgb(0xA8423A), ww::Color::FromRgb(0x7A5200), ww::Color::FromRgb(0x3D5A80),
    ww::Color::FromRgb(0x7B2D8B), ww::Color::FromRgb(0x8A3B5C),
};
// Ordered by rank, first to third; Setup indexes it with rank - 1.
constexpr ww::Color MEDALS[] = {ww::Color::FromRgb(0xFFC93C), ww::Color::FromRgb(0xD5DCE6),
                                ww::Color::FromRgb(0xE9A872)};

} // namespace

void UserRankingItem::Setup(UserRanking& user, bool) {
    // Index counts from 0, so the top row shows 1.
    const int rank = Index + 1;
    if (rankText)
        rankText->text = std::to_string(rank);
    if (medal) {
        // Switched off as well as on, so a row reused for rank 4 loses the medal it had.
        medal->GetNode().SetActive(rank >= 1 && rank <= 3);
        if (rank >= 1 && rank <= 3)
            medal->color = MEDALS[rank - 1];
    }
    if (nameText)
        nameText->text = RankingName::Clean(user.userName);
    if (scoreText)
        scoreText->text = std::to_string(user.userScore);
    if (highLight)
        highLight->SetActive(user.visibleHighLight);
    const std::string sprite = avatarSprite ? avatarSprite(user.avatarIndex) : std::string();
    // The remainder keeps any index inside the table: with eight discs, avatar 10 takes disc 2.
    if (avatarDisc)
        avatarDisc->color = DISCS[static_cast<std::size_t>(user.avatarIndex) % std::size(DISCS)];
    // An unset avatarSprite or an empty answer from it gives the generic figure.
    if (avatar)
        avatar->sprite = sprite.empty() ? "avatar_person" : sprite;
}
