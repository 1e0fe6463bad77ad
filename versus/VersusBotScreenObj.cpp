/*
 * Runs the matchmaking screen from its appearance to the hand-over of a prepared match. Show
 * resets the displays and chains their animations, AfterAppearance has a bot account created or,
 * for a rematch, presses play itself, and LifeArrived lets Update run the search until FoundMatch
 * and, after a delay, StartMatch. Two flags carry the state between these steps: lifePending marks
 * a charged life that still has to be returned if the visit ends early, and matchFound blocks
 * leaving and paying again. Leaving through OnEventBackHome, Hide or OnQuit passes through
 * RefundLife, which pays back at most once per charge.
 */
#include "versus/VersusBotScreenObj.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "progression/BaseResource.h"
#include "progression/ThemeManager.h"
#include "services/AdvertisementsManager.h"
#include "services/LocalizationString.h"
#include "ui/AnimationUtility.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"
#include "ui/RandomUtility.h"
#include "ui/TopUIActive.h"
#include "versus/AccountHUD.h"
#include "versus/MultiplayerManager.h"
#include "versus/VersusText.h"

using PopUpFrameWork::PopupManager;

VersusBotScreenObj::VersusBotScreenObj() {
    screenId = SCREEN_ID;
}
VersusBotScreenObj::~VersusBotScreenObj() = default;

void VersusBotScreenObj::OnCreated() {
    ScreenBase::OnCreated();
    countAds = 0;
}

void VersusBotScreenObj::Start() {
    // The player's own theme is what the record keeps while the versus theme is on, whoever saves.
    connections += DataManager::SaveDataAction.Subscribe([this] {
        if (!themeSwitched)
            return;
        if (auto* theme = ThemeManager::TryInstance())
            if (auto* store = DataManager::TryInstance())
                store->SetInt(CURRENT_THEME_KEY, theme->PrevThemeIndex());
    });
    // However versus is left for the main screen (from here, from a match, from its result), the
    // player's theme comes back.
    if (ww::ScreenNavigator* nav = Navigator())
        connections += nav->ScreenChanged.Subscribe([this](const std::string& id) {
            if (id == MENU_SCREEN)
                RestoreTheme();
        });
}

// Runs on the first Show, and isTrigger keeps later ones from repeating it. accountBotSearch holds
// a pointer to avatarDataBot, a member of this screen, so the empty slot's avatar lives as long as
// the screen does. Without a versus manager avatarDatas stays null, which Update checks before
// drawing an avatar.
void VersusBotScreenObj::Init() {
    isTrigger = true;
    avatarDataBot = AvatarData{};
    avatarDataBot.name = "search";
    avatarDataBot.avatarIcon = botAvatarIcon;
    searchLocalizationString = std::make_unique<LocalizationString>(searchLocalization);
    opponentLocalizationString = std::make_unique<LocalizationString>(opponentLocalization);
    internetLocalizationString = std::make_unique<LocalizationString>("noconnection");
    if (auto* manager = MultiplayerManager::TryInstance())
        avatarDatas = &manager->GetAvatarDatas();
    accountBotSearch = AccountData{};
    accountBotSearch.accountName = VersusText::Of(opponentLocalizationString);
    accountBotSearch.avatarData = &avatarDataBot;
    if (vsObject)
        vsObject->Rect().SetLocalScale(0.f);
    if (myAccount)
        myAccount->GetNode().Rect().SetLocalScale(0.f);
    if (botAccount)
        botAccount->GetNode().Rect().SetLocalScale(0.f);
    if (lifeCostText)
        lifeCostText->text = std::to_string(lifeCostCanPlay);
}

void VersusBotScreenObj::SetBotDisplay(const AccountData& account) {
    if (botAccount)
        botAccount->Setup(account);
}

void VersusBotScreenObj::Show(bool back, bool immediate) {
    backHomeConnection = GameManager::BackHomeAction.Subscribe([this] { OnEventBackHome(); });
    if (!isTrigger)
        Init();
    auto* manager = MultiplayerManager::TryInstance();
    // Kept for the whole visit because AfterAppearance and the delayed slot refresh read it later,
    // once the animations or the wait are over.
    reMatchVisit = manager && manager->isReMatch();
    matchFound = false;
    if (!reMatchVisit) {
        ++countAds;
        // The first counted visit brings the count to 1 and passes; the second brings it to 2,
        // asks for the video and sets it back to 0. A rematch leaves the count as it was.
        if (countAds > 1) {
            countAds = 0;
            if (auto* ads = AdvertisementsManager::TryInstance())
                ads->ShowRewardVideo({});
        }
    }
    SetEnabled(true);
    if (auto* theme = ThemeManager::TryInstance()) {
        // The player's theme is remembered only when the versus theme is not already on. Showing
        // the screen again after a match would otherwise store the versus index as the previous
        // theme, and RestoreTheme would have nothing to go back to.
        if (theme->GetCurrentTheme() != themeMultiplayerIndex && !themeSwitched)
            theme->SetPrevThemeIndex(theme->GetCurrentTheme());
        theme->ChangeTheme(themeMultiplayerIndex, 0.f);
        themeSwitched = true;
    }
    if (buttonPlayVersus) {
        buttonPlayVersus->GetNode().Rect().SetLocalScale(0.f);
        buttonPlayVersus->SetInteractable(false);
    }
    if (vsObject)
        vsObject->Rect().SetLocalScale(0.f);
    if (myAccount)
        myAccount->GetNode().Rect().SetLocalScale(0.f);
    if (botAccount)
        botAccount->GetNode().Rect().SetLocalScale(0.f);
    if (auto* header = TopUIActive::TryInstance()) {
        header->ShowHeaderInfor({});
        header->ShowButtonsHeader({HeaderButton::Back, HeaderButton::AllScreens});
    }
    if (goldResource)
        goldResource->VisibleResourceObj(false);
    if (lifeResource)
        lifeResource->VisibleResourceObj(true);
    if (lifeEffect)
        lifeEffect->SetActive(false);

    timeFinishFindMatch = RandomUtility::RandomFloatHalvoEngine(timeFindMatch.x, timeFindMatch.y);
    elapsedTimeChangeAvatar = 0;
    isUpdate = false;
    // The clock starts below zero, so the searching word stands for a second before the avatars
    // begin to change. With a drawn time of 4 the match is found after about 5 seconds of updates.
    elapsedTime = -1;
    if (myAccount && manager)
        myAccount->Setup(manager->GetMyAccount());
    accountBotSearch.accountName = VersusText::Of(opponentLocalizationString);
    // The last search left its final drawn avatar in this record, so the placeholder is put back
    // before the slot is shown.
    accountBotSearch.avatarData = &avatarDataBot;
    accountBotSearch.avatarIndex = 0;
    SetBotDisplay(accountBotSearch);
    // A display shown for the first time registers with the accounts a moment later, which fills it
    // with the opponent: the empty slot comes back before the displays pop in.
    if (botAccount && !botAccount->IsRegistered())
        Delay(REGISTER_WAIT, [this] {
            // By the time this runs the search or a found match may own the slot, and a rematch
            // shows the kept opponent there; the placeholder must not cover them.
            if (!isUpdate && !matchFound && !reMatchVisit)
                SetBotDisplay(accountBotSearch);
        });

    // The two sides pop in, then the emblem, then the play button.
    if (myAccount)
        AnimationUtility::StretchAnimation(myAccount->GetNode(), APPEAR_SCALE, 1.f, APPEAR_SECONDS,
                                           APPEAR_DELAY);
    // Each step starts the next from its end callback. A missing emblem, button or opponent
    // display is stepped over by a direct call, so AfterAppearance is still reached.
    auto emblemThenButton = [this] {
        auto button = [this] {
            if (!buttonPlayVersus) {
                AfterAppearance();
                return;
            }
            AnimationUtility::StretchAnimation(buttonPlayVersus->GetNode(), APPEAR_SCALE, 1.f, EMBLEM_SECONDS,
                                               EMBLEM_DELAY, [this] {
                                                   // Enabled before AfterAppearance on purpose: a
                                                   // rematch presses play in there, which disables the
                                                   // button again. In the reverse order it would end up
                                                   // enabled during the search.
                                                   buttonPlayVersus->SetInteractable(true);
                                                   AfterAppearance();
                                               });
        };
        if (vsObject)
            AnimationUtility::StretchAnimation(*vsObject, APPEAR_SCALE, 1.f, EMBLEM_SECONDS, EMBLEM_DELAY,
                                               button);
        else
            button();
    };
    if (botAccount)
        AnimationUtility::StretchAnimation(botAccount->GetNode(), APPEAR_SCALE, 1.f, APPEAR_SECONDS,
                                           APPEAR_DELAY, emblemThenButton);
    else
        emblemThenButton();
    ScreenBase::Show(back, immediate);
    onShown.Invoke();
}

void VersusBotScreenObj::AfterAppearance() {
    if (auto* sound = GetServices().sound)
        sound->Play("multiplayer_pre_match");
    auto* manager = MultiplayerManager::TryInstance();
    if (reMatchVisit && manager) {
        // Puts the clock at its end, so the first Update after the life lands already meets the
        // found condition.
        elapsedTime = timeFinishFindMatch;
        SetBotDisplay(manager->GetBotAccount());
        OnEventPlayVersus();
    } else {
        elapsedTime = -1;
        if (manager)
            manager->CreateBotAccount();
        // The new opponent stays behind the empty slot until the search ends.
        SetBotDisplay(accountBotSearch);
    }
}

void VersusBotScreenObj::OnEventPlayVersus() {
    // lifePending covers the time from the charge to the preparation, and matchFound the time from
    // the found opponent until the preparation returns.
    if (lifePending || matchFound)
        return; // one charge per match
    if (lifeResource && !lifeResource->CanPurchase(lifeCostCanPlay))
        return; // the lives display shook
    auto* game = GameManager::TryInstance();
    if (game)
        game->SetAnimationPlaying(true);
    if (lifeResource)
        lifeResource->UpdateResource(-static_cast<float>(lifeCostCanPlay), false);
    // Set right after the charge, so that leaving from here on finds a life to return.
    lifePending = true;
    if (buttonPlayVersus)
        buttonPlayVersus->SetInteractable(false);
    if (auto* header = TopUIActive::TryInstance())
        header->ShowButtonsHeader({});
    lifeEffectObj = lifeEffect;
    if (lifeEffectObj) {
        lifeEffectObj->SetActive(true);
        if (lifeStartPoint)
            lifeEffectObj->Rect().SetWorldPosition(lifeStartPoint->WorldPosition());
        // Without an end point the picture's own position is the target, so the search still
        // starts from the same callback.
        const ww::Vec2 end =
            lifeEndPoint ? lifeEndPoint->WorldPosition() : lifeEffectObj->Rect().WorldPosition();
        AnimationUtility::Move(*lifeEffectObj, end, LIFE_FLY_SECONDS, 0.f, [this] { LifeArrived(); });
    } else {
        Delay(LIFE_FLY_SECONDS, [this] { LifeArrived(); });
    }
}

void VersusBotScreenObj::LifeArrived() {
    // Leaving refunds the life and clears the flag, so a late arrival must not start a search
    // nobody paid for.
    if (!lifePending)
        return; // the search was left meanwhile
    if (auto* sound = GetServices().sound)
        sound->Play("multiplayer_timer_searching");
    isUpdate = true;
    accountBotSearch.accountName = VersusText::Of(searchLocalizationString) + "...";
    SetBotDisplay(accountBotSearch);
}

void VersusBotScreenObj::Update(float dt) {
    // Checked ahead of isUpdate, so a lost network also ends a visit in which the search has not
    // begun.
    if (auto* game = GameManager::TryInstance(); game && game->IsNoInternet()) {
        ShowMessage(VersusText::Of(internetLocalizationString));
        OnEventBackHome();
        return;
    }
    if (!isUpdate)
        return;
    elapsedTime += dt;
    if (elapsedTime >= timeFinishFindMatch) {
        FoundMatch();
        return;
    }
    if (elapsedTime >= 0) {
        // The timer is tested before this frame's time is added, and the frame that changes the
        // avatar counts towards the next change. With frames of 0.05 s the avatar changes on every
        // second frame.
        if (elapsedTimeChangeAvatar >= CHANGE_AVATAR_SECONDS) {
            elapsedTimeChangeAvatar = 0;
            if (avatarDatas && avatarDatas->size() > 1) {
                // The draw starts at 1, so entry 0 is left out, and the size check above ensures
                // there is another entry to draw. The account keeps a pointer into the manager's
                // list, not a copy of the avatar.
                const int index =
                    RandomUtility::RandomIntHalvoEngine(1, static_cast<int>(avatarDatas->size()));
                accountBotSearch.avatarData = &(*avatarDatas)[static_cast<std::size_t>(index)];
                accountBotSearch.avatarIndex = index;
            }
            SetBotDisplay(accountBotSearch);
        }
        elapsedTimeChangeAvatar += dt;
    }
}

void VersusBotScreenObj::FoundMatch() {
    if (auto* sound = GetServices().sound)
        sound->StopAll();
    // Stops the search before the delay; otherwise the next frame would find the match again and
    // schedule a second start.
    isUpdate = false;
    matchFound = true;
    if (auto* manager = MultiplayerManager::TryInstance())
        SetBotDisplay(manager->GetBotAccount());
    if (auto* game = GameManager::TryInstance())
        game->SetAnimationPlaying(true);
    Delay(MATCH_START_DELAY, [this] { StartMatch(); });
}

void VersusBotScreenObj::StartMatch() {
    if (lifeEffectObj)
        lifeEffectObj->SetActive(false);
    auto* manager = MultiplayerManager::TryInstance();
    // From here the life belongs to the match (the first round hides this screen).
    lifePending = false;
    // lifePending has to be false before this call: the first round hides this screen, and Hide
    // would otherwise refund the life of a match that is starting.
    const bool started =
        manager && manager->PrepareMatch(minLevel, maxLevel, [] { PlayGameVersusAction.Invoke(); });
    if (!started) {
        ww::Log::Error("[VersusBotScreenObj] The match could not be prepared; the life is returned.");
        matchFound = false;
        // Raised again just to let RefundLife through its guard, since the flag was cleared before
        // the preparation.
        lifePending = true;
        RefundLife();
        if (auto* game = GameManager::TryInstance())
            game->SetAnimationPlaying(false);
        if (buttonPlayVersus)
            buttonPlayVersus->SetInteractable(true);
        return;
    }
    matchFound = false;
    // The match played and the life it cost are on disk before the first round.
    if (auto* store = DataManager::TryInstance())
        store->SaveDataInBackground();
}

// The flag is the guard against paying twice. Going home calls this first and the Hide that
// follows calls it again, but the second call finds the flag cleared. With a cost of 1 the lives
// go down by 1 and up by 1, once.
void VersusBotScreenObj::RefundLife() {
    if (!lifePending)
        return;
    lifePending = false;
    if (lifeResource)
        lifeResource->UpdateResource(static_cast<float>(lifeCostCanPlay), false);
}

// Both OnEventBackHome and the change to the menu screen lead here; the flag lets the first
// restore the theme and makes the second do nothing.
void VersusBotScreenObj::RestoreTheme() {
    if (!themeSwitched)
        return;
    themeSwitched = false;
    if (auto* theme = ThemeManager::TryInstance())
        theme->ChangeTheme(theme->PrevThemeIndex(), 0.f);
}

void VersusBotScreenObj::OnEventBackHome() {
    RefundLife();
    isUpdate = false;
    matchFound = false;
    if (auto* game = GameManager::TryInstance())
        game->SetAnimationPlaying(false);
    RestoreTheme();
    if (ww::ScreenNavigator* nav = Navigator())
        nav->Show(MENU_SCREEN, true);
}

void VersusBotScreenObj::Back() {
    // The search may be left before the opponent is found (the life comes back); once found, the
    // match is on its way and the key waits.
    if (matchFound)
        return;
    auto* game = GameManager::TryInstance();
    // Play sets the animation flag for the whole search, so it alone would lock the back key. A
    // pending life tells the search apart from other animations and lets the key through.
    if (game && game->IsAnimationPlaying() && !lifePending)
        return;
    // An open popup takes the key first; the search and its charged life go on behind it.
    if (auto* popups = PopupManager::TryInstance(); popups && popups->IsPopupOpen()) {
        popups->OnEventHideLastPopup();
        return;
    }
    OnEventBackHome();
}

// The versus theme is left on here, because this also runs when a match takes over the screen.
// Restoring it is left to OnEventBackHome and the menu listener set up in Start.
void VersusBotScreenObj::Hide(bool back, bool immediate) {
    backHomeConnection.Disconnect();
    isUpdate = false;
    StopAllTasks();
    AnimationUtility::ClearAnimation(GetNode());
    RefundLife();
    matchFound = false;
    if (lifeEffect)
        lifeEffect->SetActive(false);
    if (lifeResource)
        lifeResource->VisibleResourceObj(false);
    ScreenBase::Hide(back, immediate);
}

void VersusBotScreenObj::OnQuit() {
    // A search the app was closed in started no match.
    RefundLife();
    // Writes the player's theme index to the store without switching the theme on screen, so the
    // next launch does not read the versus theme as the player's choice.
    if (themeSwitched)
        if (auto* theme = ThemeManager::TryInstance())
            if (auto* store = DataManager::TryInstance())
                store->SetInt(CURRENT_THEME_KEY, theme->PrevThemeIndex());
}

void VersusBotScreenObj::ShowMessage(const std::string& text) {
    if (auto* popups = PopupManager::TryInstance())
        popups->Show(MessagePopup::POPUP_ID, MessageOffer{text});
}
