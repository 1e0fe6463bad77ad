/*
 * Supplies the versus model and its opponent. AddAccounts hangs one node under the managers and
 * puts three components on it: the bot names, the experience table and the manager that points at
 * both. AvatarCatalogue and MatchTypes are plain value builders whose results go into that
 * manager. AddBot is separate and makes a bot on a node of its own for the board it is given.
 */
#include "versus/VersusBuilder.h"

#include <cstdio>

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "ui/SceneContext.h"
#include "versus/AccountData.h"
#include "versus/BotAI.h"
#include "versus/LevelExpData.h"
#include "versus/MultiplayerManager.h"
#include "versus/MultiplayerMode.h"
#include "versus/RegisterBotName.h"

namespace {

// AvatarCatalogue gives whatever the free and bought ones leave over to the videos: 13 - 4 - 5 =
// 4. Raising only this count therefore adds video avatars.
constexpr int AVATAR_COUNT = 13;
constexpr int FREE_AVATARS = 4; // 0 to 3
constexpr int BUY_AVATARS = 5;  // 4 to 8, then the videos

} // namespace

std::vector<AvatarData> VersusBuilder::AvatarCatalogue() {
    std::vector<AvatarData> catalogue;
    for (int i = 0; i < AVATAR_COUNT; ++i) {
        AvatarData a;
        // "avatar_00" takes nine characters and a terminator, so 16 is enough; the two-digit
        // padding is part of the sprite names.
        char sprite[16];
        std::snprintf(sprite, sizeof sprite, "avatar_%02d", i);
        a.avatarIcon = sprite;
        a.name = sprite;
        if (i < FREE_AVATARS) {
            a.avatarRewardType = AvatarRewardType::Free;
        } else if (i < FREE_AVATARS + BUY_AVATARS) {
            a.avatarRewardType = AvatarRewardType::Buy;
            // The price climbs by place within the bought group: i = 6 gives 100 * (6 - 4 + 1) =
            // 300.
            a.goldCost = 100 * (i - FREE_AVATARS + 1); // 100 to 500
        } else {
            a.avatarRewardType = AvatarRewardType::Watch_Ads;
        }
        catalogue.push_back(std::move(a));
    }
    return catalogue;
}

std::vector<MultiplayerMode> VersusBuilder::MatchTypes() {
    // Word bands of the classic levels: the early chapters hold 4 to 9 words a level.
    MultiplayerMode single;
    single.name = "duel";
    single.match = 1;
    single.minWordsInLevel = 5;
    single.maxWordsInLevel = 10;
    single.lifeReward = 1;
    single.gold = 30;
    // One entry for each round, so the list's length has to agree with match, as it does in all
    // three modes here.
    single.timeOneRound = {150};

    MultiplayerMode two;
    two.name = "two rounds";
    two.match = 2;
    two.minWordsInLevel = 4;
    two.maxWordsInLevel = 9;
    two.lifeReward = 1;
    two.gold = 45;
    two.timeOneRound = {120, 120};

    MultiplayerMode three;
    three.name = "three rounds";
    three.match = 3;
    three.minWordsInLevel = 4;
    three.maxWordsInLevel = 8;
    three.lifeReward = 1;
    three.gold = 60;
    three.timeOneRound = {90, 105, 120};
    return {single, two, three};
}

MultiplayerManager& VersusBuilder::AddAccounts(SceneContext& context) {
    ww::Node& node = context.managers.AddChild("multiplayerManager");
    // Names and table are made before the manager, since its setup below stores their addresses.
    auto& names = node.AddComponent<RegisterBotName>();
    if (const ww::DataFiles* files = context.scene.GetServices().files)
        names.Load(*files);
    auto& table = node.AddComponent<LevelExpData>();
    return node.AddComponentWith<MultiplayerManager>([&](MultiplayerManager& m) {
        m.registerBotName = &names;
        m.levelExpData = &table;
        m.avatarDatas = AvatarCatalogue();
        m.multiplayerModes = MatchTypes();
    });
}

// Only the board's address is kept, so the board has to outlive the bot.
BotAI& VersusBuilder::AddBot(ww::Node& parent, WordNormalMode& board, Emotions* emotions) {
    return parent.AddChild("botAI").AddComponentWith<BotAI>([&](BotAI& bot) {
        bot.wordNormalMode = &board;
        bot.emotions = emotions;
        // The bot's tiles: a cool blue beside the player's amber, the same rounded tile.
        ThemeImage& b = bot.blockFoundBot;
        b.set = true;
        b.shape = ww::ImageShape::RoundedRect;
        b.cornerRadius = 48;
        b.color = ww::Color::White();
        b.gradientTop = ww::Color::FromRgb(0xB8DCFF);
        b.gradientBottom = ww::Color::FromRgb(0x82B6F6);
        b.outlineWidth = 3;
        b.outlineColor = ww::Color::FromRgb(0x5E95E0);
        b.shadow.enabled = true;
        b.shadow.offset = {0, -7};
        b.shadow.blur = 18;
        b.shadow.color = ww::Color{0.f, 0.f, 0.f, 0.32f};
    });
}
