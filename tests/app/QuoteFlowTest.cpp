// The daily quote in the assembled game: a day's quote is played by typing its words on the wheel,
// whose letters keep the quotation's case and accents; the win shows the whole quote and its button
// leaves for the calendar; a day whose level file is missing or unreadable leaves the player off the
// board with the message popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "core/WordData.h"
#include "daily/LetterSuggestQuoteModeObj.h"
#include "daily/QuoteGameMode.h"
#include "daily/WordQuoteMode.h"
#include "platform/CanvasGroup.h"
#include "platform/DataFiles.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "play/LetterObj.h"
#include "play/LetterObjManager.h"
#include "services/LocalizationManager.h"
#include "support/GameHarness.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"

namespace {

struct Game {
    GameSceneParts parts;
    GameHarness h;
    explicit Game(int w = 1080, int h_ = 1920, std::function<void(ww::DataFiles&)> files = {})
        : h([this, w, h_, files] {
              GameHarnessOptions o;
              o.width = w;
              o.height = h_;
              o.build = [this, files](ww::Scene& scene, ww::Node& root) {
                  if (files)
                      files(*scene.GetServices().files);
                  parts = GameScene::Build(scene, root);
              };
              return o;
          }()) {
        h.Advance(0.3f);
    }
    void Language(int language) {
        parts.localization->UpdateLocalization(language);
        h.Advance(0.1f);
    }
    // The day's level started as the calendar starts it.
    void PlayDaily(int levelId) {
        parts.game->SetGameMode(GameMode::DAILY);
        LevelsModeData* daily = LevelDataManager::Instance()->GetLevelModeData(GameMode::DAILY);
        ASSERT_NE(daily, nullptr);
        parts.game->PlayGameSelectedLevel(daily->GetLevelData(levelId));
        h.Advance(1.5f);
    }
    QuoteGameMode& Mode() { return *parts.quote; }
    std::vector<std::string> WheelLetters() {
        std::vector<std::string> out;
        for (LetterObj* l : parts.wheel->GetLetterObjs())
            out.push_back(l->GetLetterText()->text);
        std::sort(out.begin(), out.end());
        return out;
    }
    bool Ready(const std::string& path) {
        ww::Node* n = h.Find(path);
        return n && n->ActiveInHierarchy() && ww::CanvasGroup::EffectiveAlpha(*n) > 0.99f;
    }
};

} // namespace

TEST(QuoteFlow, ShotForLooking) {
    Game g;
    g.PlayDaily(3);
    EXPECT_TRUE(g.h.Screenshot("/tmp/ww-quote-shots/play.png"));
    for (WordQuoteMode* t : std::vector<WordQuoteMode*>(g.Mode().wordQuoteModes)) {
        g.h.Type(t->wordQuote);
        g.h.Key(ww::Key::Enter);
        g.h.Advance(1.f);
    }
    for (int i = 0; i < 10 * 60 && !g.Ready("popups/win/buttonArea/next"); ++i)
        g.h.Frames(1);
    EXPECT_TRUE(g.h.Screenshot("/tmp/ww-quote-shots/win.png"));
}
