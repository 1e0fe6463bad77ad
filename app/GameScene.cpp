#include "app/GameScene.h"

#include "core/CoreManagers.h"
#include "core/MonoHandler.h"
#include "daily/CalendarBuilder.h"
#include "daily/OldCalendarDays.h"
#include "daily/QuoteBuilder.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "play/BoosterBuilder.h"
#include "play/BoosterManager.h"
#include "play/ClassicBuilder.h"
#include "play/ExtraWordBuilder.h"
#include "play/SuggestLinks.h"
#include "play/TutorialBuilder.h"
#include "play/TutorialManager.h"
#include "progression/AchievementBuilder.h"
#include "progression/HudBuilder.h"
#include "progression/RankingBuilder.h"
#include "progression/StatsBuilder.h"
#include "progression/ThemeBuilder.h"
#include "play/WordNormalMode.h"
#include "progression/GiftWheelBuilder.h"
#include "progression/GoldResource.h"
#include "services/DictionaryBuilder.h"
#include "services/DictionaryPurchasePopup.h"
#include "services/DictionaryWordManager.h"
#include "services/LocalizationManager.h"
#include "services/ServicesBuilder.h"
#include "services/SuggestBuilder.h"
#include "services/TransferOldData.h"
#include "ui/MenuScreenObj.h"
#include "ui/SceneContext.h"
#include "ui/SceneFrameBuilder.h"
#include "versus/AccountHudBuilder.h"
#include "versus/VersusBuilder.h"
#include "versus/VersusMatchBuilder.h"

namespace {

// The steps that need every feature in place: the first screen, and the language asked for on the
// command line once the texts have loaded.
class GameBoot : public MonoHandler {
public:
    static constexpr float LANGUAGE_DELAY = 0.03f; // the texts load 0.02 s after start
    std::optional<int> language;
    ww::ScreenNavigator* navigator = nullptr;
    LocalizationManager* localization = nullptr;

protected:
    void Start() override {
        navigator->Show(MenuScreenObj::SCREEN_ID, false, true);
        if (language)
            Delay(LANGUAGE_DELAY, [this, lang = *language] { localization->UpdateLocalization(lang); });
    }
};

} // namespace

GameSceneParts GameScene::Build(ww::Scene& scene, ww::Node& root, const GameSceneOptions& options) {
    // The save store first: it loads the record when it is created.
    ww::Node& managers = root.AddChild("managers");
    CoreManagers core = CoreManagers::Add(managers);
    // The previous version's progress is copied into the store in the first frame, before any manager's
    // delayed start-up reads it.
    managers.AddChild("transferOldData").AddComponentWith<TransferOldData>([](TransferOldData& t) {
        t.mergeCalendar = OldCalendarDays::Merge;
    });
    SceneContext context = SceneFrameBuilder::Add(scene, root, managers, core);

    // The features, lowest layer first; each adds its own managers, screens and popups.
    ServicesParts services = ServicesBuilder::Add(context, options.language);
    SuggestManager& suggestions = SuggestBuilder::Add(context);
    ThemeManager& theme = ThemeBuilder::Add(context);
    StatsManager& stats = StatsBuilder::Add(context);
    WalletParts wallet = HudBuilder::AddWallet(context);
    DailyGiftPopup& dailyGift = GiftWheelBuilder::AddGiftWheel(context, wallet.gifts, options.dailyGiftOnStart);
    ClassicParts classic = ClassicBuilder::AddClassicMode(context, wallet);
    ExtraWord& extraWord = ExtraWordBuilder::AddExtraWords(context, wallet);
    BoosterManager& boosters = BoosterBuilder::AddBoosters(context, wallet, classic);
    TutorialManager& tutorial = TutorialBuilder::AddTutorial(context, classic);
    // The first level's hand runs without the booster buttons beside the wheel.
    tutorial.visibleBoosterButtons = [&boosters](bool visible) { boosters.VisibleButtons(visible); };
    SuggestLinks::Link(context, suggestions);

    // The dictionary sells meanings for the wallet's gold and opens from a pressed board cell.
    services.dictionary.Configure(options.dictionaryUrl, options.dictionaryKey);
    services.dictionaryPurchase.canPurchase = [&gold = wallet.gold](int price) { return gold.CanPurchase(price); };
    services.dictionaryPurchase.charge = [&gold = wallet.gold](int price) {
        gold.UpdateResource(-static_cast<float>(price), true);
    };
    classic.board.onShowDictionary = [](const std::vector<WordData*>& words) {
        DictionaryBuilder::OpenForWords(words);
    };

    QuoteParts quote = QuoteBuilder::AddQuoteMode(context);
    CalendarParts calendar = CalendarBuilder::AddCalendar(context, wallet);
    CalendarBuilder::LinkQuoteMode(calendar, quote.mode);
    // The quests: their screen, the menu's button and badge, the achievement hook and the combos.
    AchievementBuilder::Add(context, wallet);
    MultiplayerManager& accounts = VersusBuilder::AddAccounts(context);
    AccountHudBuilder::AddAvatars(context, wallet.gold, accounts);
    RankingParts ranking = RankingBuilder::Add(context, VersusBuilder::RankingLink(accounts));
    VersusMatchBuilder::AddVersusMatch(context, wallet, classic.board);

    managers.AddComponentWith<GameBoot>([&](GameBoot& b) {
        b.language = options.language;
        b.navigator = &context.navigator;
        b.localization = &services.localization;
    });

    GameSceneParts parts;
    parts.data = &core.data;
    parts.localization = &services.localization;
    parts.game = &core.game;
    parts.theme = &theme;
    parts.stats = &stats;
    parts.popups = &context.popups;
    parts.gifts = &wallet.gifts;
    parts.gold = &wallet.gold;
    parts.lives = &wallet.lives;
    parts.piggy = &wallet.piggy;
    parts.extraWord = &extraWord;
    parts.dictionary = &services.dictionary;
    parts.navigator = &context.navigator;
    parts.menu = &context.menu;
    parts.gameScreen = &context.gameScreen;
    parts.header = &context.topBar;
    parts.classic = &classic.mode;
    parts.board = &classic.board;
    parts.wheel = &classic.wheel;
    parts.boosters = &boosters;
    parts.calendar = calendar.manager;
    parts.calendarScreen = calendar.screen;
    parts.quote = &quote.mode;
    parts.ranking = ranking.manager;
    parts.leaderBoard = ranking.popup;
    parts.dailyGift = &dailyGift;
    return parts;
}
