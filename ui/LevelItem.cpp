/*
 * Binds a button to a level and starts that level on a click. SetUp compares the level id with the
 * player's last level and derives the marks, colours, text and press state from it; OnEventClicked
 * relies on the lock that SetUp stored, so SetUp comes first.
 */
#include "ui/LevelItem.h"

#include "core/GameManager.h"
#include "core/GameMode.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Text.h"

void LevelItem::SetUp(int id) {
    levelId = id;
    auto* game = GameManager::TryInstance();
    const int lastLevel = game ? game->LastLevel() : 0;
    // With a last level of 4, ids 0 to 3 are complete, 4 is current and 5 onwards are locked.
    // Without a play controller the last level counts as 0, so only id 0 is open.
    isComplete = levelId < lastLevel;
    const bool current = levelId == lastLevel;
    isLocked = !isComplete && !current;
    if (replayObj)
        replayObj->SetActive(isComplete);
    if (playObj)
        playObj->SetActive(current);
    if (highLightObj)
        highLightObj->SetActive(current);
    if (lockedObj)
        lockedObj->SetActive(isLocked);
    if (button)
        button->interactable = !isLocked;
    if (bkg) {
        bkg->gradientTop = isLocked ? bkgLockedTop : bkgTop;
        bkg->gradientBottom = isLocked ? bkgLockedBottom : bkgBottom;
    }
    if (levelText) {
        // Ids start at 0 and shown numbers at 1: a locked id 5 reads "6.", an open id 4 reads
        // "level 5" when no text lookup is set.
        const std::string number = std::to_string(levelId + 1);
        levelText->text = isLocked ? number + "." : (levelLocalString ? levelLocalString() : "level") + " " + number;
        levelText->color = isLocked ? levelItemColorLocked : levelItemColorNormal;
    }
}

void LevelItem::OnEventClicked() {
    auto* game = GameManager::TryInstance();
    if (!game)
        return;
    // The progress may have moved since the button was bound: a level beyond it stays shut.
    if (isLocked || levelId > game->LastLevel()) {
        ww::Log::Info("[LevelItem] Level " + std::to_string(levelId + 1) + " is locked.");
        return;
    }
    auto* content = LevelDataManager::TryInstance();
    LevelsModeData* classic = content ? content->GetLevelsNormal() : nullptr;
    if (!classic) {
        ww::Log::Error("[LevelItem] There is no classic level set to play.");
        return;
    }
    // The mode is set before the level is started, so play begins under NORMAL.
    game->SetGameMode(GameMode::NORMAL);
    game->PlayGameSelectedLevel(classic->GetLevelData(levelId));
}
