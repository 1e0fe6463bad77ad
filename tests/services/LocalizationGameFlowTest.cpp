// The language index through the whole start-up: the packaged table, the save store and the play
// controller together, in both orders in which the managers may start.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "services/LocalizationManager.h"
#include "support/GameHarness.h"

namespace {

TEST(LocalizationGameFlowTest, TheControllerFollowsTheLanguageFromTheFirstFrameOn) {
    // The order of creation decides which manager starts first. The saved language has to reach
    // the controller either way, so each pass builds a fresh harness with the order swapped.
    for (bool localizationFirst : {true, false}) {
        LocalizationManager* languages = nullptr;
        GameManager* game = nullptr;
        GameHarnessOptions o;
        // The save selects language 2 and holds one last level per language. That list is JSON
        // inside a JSON string, hence the escaped quotes.
        o.prefStrings["data"] =
            R"({"private_ad":[{"dataName":"currentLanguage","valueString":"","valueInt":2,"valueFloat":0.0},)"
            R"({"dataName":"lastLevelLanguage","valueString":"{\"private_ad\":[3,7,11,1]}","valueInt":0,"valueFloat":0.0}]})";
        // The pointers filled in here belong to the scene, so they are valid only while this
        // pass's harness lives.
        o.build = [&](ww::Scene&, ww::Node& root) {
            root.AddChild("data").AddComponent<DataManager>();
            if (localizationFirst)
                languages = &root.AddChild("localization").AddComponent<LocalizationManager>();
            game = &root.AddChild("game").AddComponent<GameManager>();
            if (!localizationFirst)
                languages = &root.AddChild("localization").AddComponent<LocalizationManager>();
        };
        GameHarness harness(o);
        harness.Advance(0.1f);
        EXPECT_EQ(languages->CurrentLocalization(), 2) << localizationFirst;
        EXPECT_EQ(languages->LanguageCount(), 4);
        EXPECT_EQ(languages->SearchLocalization("level"), "Level"); // German
        EXPECT_EQ(languages->SearchLocalization("chapter"), "Kapitel");
        // Entry 2 of the saved list 3, 7, 11, 1.
        EXPECT_EQ(game->LastLevel(), 11) << localizationFirst;
        // No frame is advanced after the change, so the controller must switch to entry 1, level
        // 7, within the call.
        languages->UpdateLocalization(1);
        EXPECT_EQ(game->LastLevel(), 7);
        EXPECT_EQ(languages->SearchLocalization("level"), "Nivel");
        EXPECT_EQ(languages->GetLocalizations()[3].name, "Italiano");
    }
}

} // namespace
