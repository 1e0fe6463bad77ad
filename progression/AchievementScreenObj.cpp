/*
 * Keeps one progress record per configured counter and takes it from counting to payment.
 * SetAchievement adds progress, queues a notice when a stage fills up and saves; Update hands
 * queued notices to the popup one at a time; ClaimReward marks the stage, moves the record up its
 * ladder and has the wallet pay. Counting, claiming and the list rows share achievementDatas,
 * which EnsureLoaded fills once from the preference store. WriteRecords only changes the store,
 * and a separate save takes it to disk.
 */
#include "progression/AchievementScreenObj.h"

#include <climits>

#include "core/DataManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PreferenceStore.h"
#include "platform/ScreenNavigator.h"
#include "platform/Services.h"
#include "progression/GoldResource.h"
#include "services/LocalizationManager.h"
#include "ui/MenuScreenObj.h"
#include "ui/PopupManager.h"
#include "ui/TopUIActive.h"

using PopUpFrameWork::PopupManager;

void AchievementScreenObj::OnCreated() {
    SingletonComponent::OnCreated();
    EnsureLoaded();
}

std::vector<AchievementData>& AchievementScreenObj::AchievementDatas() {
    EnsureLoaded();
    return achievementDatas;
}

void AchievementScreenObj::EnsureLoaded() {
    if (loaded)
        return;
    loaded = true;
    // Loading comes before the subscription below: a save arriving while the list is still empty
    // would overwrite the stored records with nothing.
    LoadAchievements();
    // Every save of the record carries the records as they are now.
    saving = DataManager::SaveDataAction.Subscribe([this] { WriteRecords(); });
}

// Starts a counter on the first stage of its ladder; a group without stages keeps a default stage.
AchievementData AchievementScreenObj::FreshRecord(std::size_t group) const {
    const AchievementGroup& g = achievementGroups[group];
    AchievementData d;
    d.nameAchievement = AchievementsTypeName(g.achievementsType);
    d.achievementsType = g.achievementsType;
    d.goldReward = g.goldReward;
    if (!g.achievementObjects.empty())
        d.achievementObject = g.achievementObjects.front();
    d.achievementObject.achievementsType = g.achievementsType;
    return d;
}

// Builds one record per group in group order, whatever the saved order was. The problems collected
// on the way decide at the end whether the saved text is set aside and replaced.
void AchievementScreenObj::LoadAchievements() {
    achievementDatas.clear();
    ww::PreferenceStore* prefs = GetServices().prefs;
    const std::string text = prefs ? prefs->GetString(AchievementRecords::PREFERENCE_KEY, "") : std::string();
    AchievementRecords::Decoded saved;
    if (!text.empty())
        saved = AchievementRecords::Decode(text);
    std::vector<std::string> problems = saved.problems;
    for (std::size_t i = 0; i < achievementGroups.size(); ++i) {
        const AchievementGroup& g = achievementGroups[i];
        AchievementData record;
        bool found = false;
        for (const AchievementData& s : saved.records)
            if (s.achievementsType == g.achievementsType) {
                record = s;
                found = true;
                break;
            }
        // A level equal to the ladder's length is the valid last stage. With three stages, level 3
        // is kept and level 4 is rejected.
        if (found && record.achievementObject.level > static_cast<int>(g.achievementObjects.size())) {
            problems.push_back(record.nameAchievement + ": its stage points past its ladder of " +
                               std::to_string(g.achievementObjects.size()));
            found = false;
        }
        // Level counts from 1 while the ladder is indexed from 0, so a claimed stage's level is
        // the index of its successor: after level 2, index 2 holds the third stage. A claimed last
        // stage stays, which marks the ladder done.
        if (found && record.achievementObject.clickedReward &&
            record.achievementObject.level < static_cast<int>(g.achievementObjects.size())) {
            // A claimed stage is paid in the same write that stores it: the next one is due.
            record.achievementObject =
                g.achievementObjects[static_cast<std::size_t>(record.achievementObject.level)];
            record.achievementObject.achievementsType = g.achievementsType;
        }
        if (!found) {
            // Added only while no other problem is known, so an unreadable list does not add a
            // line for every counter.
            if (!text.empty() && saved.readable && problems.empty())
                problems.push_back(AchievementsTypeName(g.achievementsType) + ": no saved record");
            record = FreshRecord(i);
        }
        // Icon and label words come from the configuration, not from the saved text, so a changed
        // setup reaches existing records too. The two lists must follow the order of
        // achievementGroups.
        record.achievementIcon = i < achievementsIcon.size() ? achievementsIcon[i] : g.achievementIcon;
        record.namesLocalization = i < achievementsLocalization.size()
                                       ? achievementsLocalization[i].namesLocalization
                                       : std::vector<std::string>{};
        achievementDatas.push_back(std::move(record));
    }
    if (text.empty() || problems.empty())
        return;
    std::string lines;
    for (const std::string& p : problems)
        lines += (lines.empty() ? "" : "; ") + p;
    ww::Log::Warn(std::string("[AchievementScreenObj] The saved \"") + AchievementRecords::PREFERENCE_KEY +
                  "\" could not be used as it was (" + lines +
                  "); the records not read are rebuilt and the saved text is kept under \"" +
                  AchievementRecords::BROKEN_KEY + "\".");
    if (prefs) {
        prefs->SetString(AchievementRecords::BROKEN_KEY, text);
        WriteRecords();
    }
}

const AchievementGroup* AchievementScreenObj::GroupOf(AchievementsType type) const {
    for (const AchievementGroup& g : achievementGroups)
        if (g.achievementsType == type)
            return &g;
    return nullptr;
}

bool AchievementScreenObj::IsLastStage(const AchievementData& data) const {
    const AchievementGroup* g = GroupOf(data.achievementsType);
    return !g || data.achievementObject.level >= static_cast<int>(g->achievementObjects.size());
}

// Adds the size of the change, so spending counts like earning: -30 and 30 both add 30. Types
// without a record or a group are ignored.
void AchievementScreenObj::SetAchievement(AchievementsType type, int addValue) {
    EnsureLoaded();
    AchievementData* record = nullptr;
    for (AchievementData& d : achievementDatas)
        if (d.achievementsType == type) {
            record = &d;
            break;
        }
    if (!record || !GroupOf(type))
        return;
    AchievementObject& stage = record->achievementObject;
    // Widened before the sign is flipped, since the lowest int has no positive counterpart in int.
    const long long amount = addValue < 0 ? -static_cast<long long>(addValue) : addValue;
    // Counted up to a ceiling, so that a long life of play never overflows the saved number.
    stage.numCurrentAchievement = static_cast<int>(std::min<long long>(
        static_cast<long long>(stage.numCurrentAchievement) + amount, AchievementRecords::MAX_PROGRESS));
    if (stage.IsComplete()) {
        if (IsLastStage(*record)) {
            // The end of the ladder sends no notice; its progress is kept all the same.
            SaveDataAchievement();
            return;
        }
        if (!stage.showAchievement) {
            // The text is made now, while this stage is current; after a claim the record would
            // give the next stage's target instead.
            datasSendPopup.push_back({GetQuestInfor(*record, stage), record->achievementIcon});
            EarnAchievement();
            stage.showAchievement = true;
        }
    }
    if (list)
        list->Refresh();
    SaveDataAchievement();
}

int AchievementScreenObj::numberAchievementComplete() {
    int n = 0;
    for (const AchievementData& d : AchievementDatas())
        if (CanClaim(d))
            ++n;
    return n;
}

// Puts a space before each word, the first included; an empty word stands for the stage's target.
// The words "collect", "" and "coins" with a target of 50 give " collect 50 coins" when there is
// no LocalizationManager.
std::string AchievementScreenObj::GetQuestInfor(const AchievementData& data,
                                                const AchievementObject& stage) const {
    auto* texts = LocalizationManager::TryInstance();
    std::string out;
    for (const std::string& word : data.namesLocalization) {
        out += ' ';
        if (word.empty())
            out += std::to_string(stage.numRequestComplete);
        else
            out += texts ? texts->SearchLocalization(word) : word;
    }
    return out;
}

// Replaces the whole stage, flags and progress included, with the configured one, so the claimed
// and notified marks do not carry over. Past the end of the ladder the record stays unchanged.
AchievementData& AchievementScreenObj::LoadNextAchievement(AchievementData& data) {
    const AchievementGroup* g = GroupOf(data.achievementsType);
    const int next = data.achievementObject.level;
    if (g && next >= 0 && next < static_cast<int>(g->achievementObjects.size())) {
        data.achievementObject = g->achievementObjects[static_cast<std::size_t>(next)];
        data.achievementObject.achievementsType = data.achievementsType;
    }
    return data;
}

bool AchievementScreenObj::CanClaim(const AchievementData& data) const {
    return data.achievementObject.IsComplete() && !data.achievementObject.clickedReward;
}

bool AchievementScreenObj::IsLadderDone(const AchievementData& data) const {
    return data.achievementObject.clickedReward && IsLastStage(data);
}

bool AchievementScreenObj::ClaimReward(AchievementData& data, ww::RectTransform* from) {
    if (!CanClaim(data))
        return false;
    const int reward = data.goldReward;
    data.achievementObject.clickedReward = true;
    // A last stage keeps its claimed mark, which is what IsLadderDone reads and what stops a
    // second claim.
    if (!IsLastStage(data))
        LoadNextAchievement(data);
    EarnAchievement();
    // The new stage goes into the store first; the wallet's payment then writes both in one save.
    WriteRecords();
    if (goldResource && reward > 0) {
        // EarnReward does the saving here; without a wallet or a reward nothing else would, so the
        // other branch saves by itself.
        goldResource->EarnReward(static_cast<float>(reward), CLAIM_ICONS, from, CLAIM_ICON_SPACING);
    } else {
        if (reward > 0)
            ww::Log::Warn("[AchievementScreenObj] No gold wallet: the claim of " + data.nameAchievement +
                          " pays nothing.");
        SaveDataAchievement();
    }
    return true;
}

void AchievementScreenObj::WriteRecords() {
    if (ww::PreferenceStore* prefs = GetServices().prefs)
        prefs->SetString(AchievementRecords::PREFERENCE_KEY, AchievementRecords::Encode(achievementDatas));
}

void AchievementScreenObj::SaveDataAchievement() {
    ww::PreferenceStore* prefs = GetServices().prefs;
    if (!prefs)
        return;
    WriteRecords();
    std::string error;
    if (!prefs->SaveInBackground(&error))
        ww::Log::Error("[AchievementScreenObj] Saving the quests failed: " + error);
}

// The rows point into achievementDatas, so the vector must not grow or shrink once the list
// exists.
std::vector<AchievementData*> AchievementScreenObj::RowData() {
    std::vector<AchievementData*> rows;
    for (AchievementData& d : AchievementDatas())
        rows.push_back(&d);
    return rows;
}

// Waits until the notice popup's node is inactive, so one card is gone before the next appears. A
// notice leaves the queue only when a PopupManager is there to show it.
void AchievementScreenObj::Update(float) {
    if (datasSendPopup.empty() || !achieventPopupObj || achieventPopupObj->ActiveSelf())
        return;
    auto* popups = PopupManager::TryInstance();
    if (!popups)
        return;
    AchievementNotice notice = datasSendPopup.front();
    datasSendPopup.erase(datasSendPopup.begin());
    popups->Show(POPUP_ID, notice);
}

void AchievementScreenObj::Show(bool back, bool immediate) {
    EnsureLoaded();
    // Active first: the rows schedule their steps, which an inactive node drops.
    ScreenBase::Show(back, immediate);
    if (!list && achievementListContainer && achievementScrollRect && achievementItemTemplate.create) {
        list = std::make_unique<ScrollRectFrameWork::ExpandableListHandler<AchievementData*>>(
            RowData(), achievementItemTemplate, *achievementListContainer, *achievementScrollRect,
            expandAnimDuration);
        list->Setup();
    } else if (list) {
        list->Reset();
    }
    if (auto* top = TopUIActive::TryInstance()) {
        auto* texts = LocalizationManager::TryInstance();
        top->ShowButtonsHeader({HeaderButton::Back});
        top->ShowHeaderInfor(
            {texts ? texts->SearchLocalization(questLocalizationName) : questLocalizationName});
    }
}

void AchievementScreenObj::Hide(bool back, bool immediate) {
    if (auto* top = TopUIActive::TryInstance())
        top->ShowHeaderInfor({""});
    ScreenBase::Hide(back, immediate);
}

// An open popup takes the back press first, and the screen is left only when none is open.
void AchievementScreenObj::Back() {
    if (auto* popups = PopupManager::TryInstance(); popups && popups->IsPopupOpen()) {
        popups->OnEventHideLastPopup();
        return;
    }
    if (auto* nav = Navigator())
        nav->Show(MenuScreenObj::SCREEN_ID, true);
}
