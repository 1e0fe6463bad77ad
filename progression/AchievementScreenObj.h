#pragma once
// The quests: at once the achievements screen ("quests") and the one tracker that every part of
// the game feeds with SetAchievement. Each of the fifteen counters climbs through its configured ladder
// of stages; a stage whose target is reached queues its notice (once, flagged by showAchievement),
// makes its row claimable, and pays its gold when claimed, after which the next stage of the ladder
// takes its place with that stage's own starting progress.
//
// The records live in the preference key "achievement" beside the saved record (a JsonArray list in
// group order), read on first use. A saved list that cannot be read, or records in it that cannot be
// used, are rebuilt from the configuration with a log line; the saved text is first kept under
// "achievement_broken" and no other key changes. Records are matched to the configured counters by
// their type, so a list saved in another order or missing a counter still gives every counter its
// own record.
//
// A claim reaches the disk at once and in one write with its gold: the claimed stage is replaced in
// the store, then the gold wallet takes the reward and saves the preferences, so a game killed during
// a claim comes back either before it (nothing paid, still claimable) or after it (paid, next stage),
// never paid twice. A last stage (its `level` not below its ladder's length) never queues a notice and
// can be claimed once; its row then shows the ladder done. Its progress is still saved.
//
// Notices are shown while the screen component is active, one after another, each for the notice's
// own time. It draws nothing itself: the builder gives it the list's nodes and the row template.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/Event.h"
#include "platform/ScreenBase.h"
#include "progression/AchievementData.h"
#include "ui/ExpandableListHandler.h"

namespace ww {
class Node;
class RectTransform;
class ScrollRect;
} // namespace ww
class GoldResource;

// What the popup "achievement" is shown with: the quest text and the counter's icon.
struct AchievementNotice {
    std::string questText;
    std::string icon;
};

class AchievementScreenObj : public SingletonComponent<AchievementScreenObj, ww::ScreenBase> {
public:
    static constexpr const char* SCREEN_ID = "quests";
    static constexpr const char* POPUP_ID = "achievement";
    static constexpr int CLAIM_ICONS = 5; // flying coins of a claim
    static constexpr float CLAIM_ICON_SPACING = 0.04f;

    // Configuration.
    std::vector<AchievementGroup> achievementGroups;
    std::vector<AchievementInforGroup> achievementsLocalization; // one per group, same order
    std::vector<std::string> achievementsIcon;                   // one per group, same order
    ww::Node* achievementListContainer = nullptr;
    ww::ScrollRect* achievementScrollRect = nullptr;
    ww::Node* achieventPopupObj = nullptr; // the notice popup's node
    std::string questLocalizationName = "quest";
    float expandAnimDuration = 0.5f;
    ScrollRectFrameWork::ListItemTemplate<AchievementData*> achievementItemTemplate;
    GoldResource* goldResource = nullptr; // where claims are paid (none: nothing is paid)

    ww::Event<> UpdateAchievement;

    AchievementScreenObj() { screenId = SCREEN_ID; }

    void SetAchievement(AchievementsType type, int addValue);
    // Counters whose current stage is complete and not yet claimed.
    int numberAchievementComplete();
    std::string GetQuestInfor(const AchievementData& data, const AchievementObject& stage) const;
    AchievementData& LoadNextAchievement(AchievementData& data);
    // Writes the records into the preference store and saves it.
    void SaveDataAchievement();
    void EarnAchievement() { UpdateAchievement.Invoke(); }

    // True when the record's current stage can be claimed now.
    bool CanClaim(const AchievementData& data) const;
    // True when the record is on the last stage of its ladder and that stage was claimed.
    bool IsLadderDone(const AchievementData& data) const;
    // Claims the record's current stage: marks it, moves to the next stage, saves and pays its gold
    // from the given point. False (nothing changes) when the stage cannot be claimed.
    bool ClaimReward(AchievementData& data, ww::RectTransform* from);

    std::vector<AchievementData>& AchievementDatas();
    const std::vector<AchievementNotice>& PendingNotices() const { return datasSendPopup; }
    ScrollRectFrameWork::ExpandableListHandler<AchievementData*>* ListHandler() const { return list.get(); }

    void Show(bool back, bool immediate) override;
    void Hide(bool back, bool immediate) override;
    void Back() override;

protected:
    void OnCreated() override;
    void Update(float dt) override;

private:
    void EnsureLoaded();
    void LoadAchievements();
    AchievementData FreshRecord(std::size_t group) const;
    const AchievementGroup* GroupOf(AchievementsType type) const;
    bool IsLastStage(const AchievementData& data) const;
    void WriteRecords();
    std::vector<AchievementData*> RowData();

    std::vector<AchievementData> achievementDatas;
    std::vector<AchievementNotice> datasSendPopup;
    std::unique_ptr<ScrollRectFrameWork::ExpandableListHandler<AchievementData*>> list;
    bool loaded = false;
    ww::Connection saving;
};
