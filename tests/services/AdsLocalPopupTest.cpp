// The house-ads strip: the ads and their images as the packaged files give them, the strip shown exactly
// while the top popup asks for it and only for players with the feature, presses opening the ad's
// address, and files that are empty, not JSON or list more ads than there are images.
#include "services/AdsLocalPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "platform/DataFiles.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/SpriteLibrary.h"
#include "services/AdsLocalBuilder.h"
#include "services/AdsLocalItem.h"
#include "services/AppTrackingPermission.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/RecordingUrlOpener.h"
#include "tests/core/CoreScene.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"

namespace {

// Runs the house-ads strip inside a complete harness scene and reads the outcome from the
// component, the node tree and the log. A Strip value holds the file text, the image names and
// whether the feature is saved; HouseAdsScene turns it into a popup manager, two popups and the
// strip. The text goes in as a file override, becomes AdsLocalDatas paired with images, and shows
// up as list items. Frames must run before the checks, because popups register as they start and
// the feature is read only after a short delay. The last test covers the tracking component, which
// only writes a log line.
const std::string THREE_ADS = R"({"private_ad":[
  {"path_Android":"https://one.example/a","path_IOS":"https://one.example/i"},
  {"path_Android":"https://two.example/a","path_IOS":"https://two.example/i"},
  {"path_Android":"https://three.example/a","path_IOS":"https://three.example/i"}]})";

struct Strip {
    std::string text = THREE_ADS;
    std::vector<std::string> images = {"1", "2", "3"};
    bool feature = true;
    float startFor = 0.1f; // seconds run once the scene is built
};

// The strip over two popups: "withads" asks for the house ads, "plain" does not.
struct HouseAdsScene {
    // Both pointers are filled in by the build callback and belong to nodes of the harness's
    // scene, so they may be used only while h lives.
    AdsLocalPopup* ads = nullptr;
    PopUpFrameWork::PopupManager* popups = nullptr;
    std::unique_ptr<GameHarness> h;

    explicit HouseAdsScene(const Strip& s = {}) {
        GameHarnessOptions o;
        // The flag is written into the saved record before the harness is created. With feature
        // off no record is written at all, so that case also covers a player with an empty save.
        if (s.feature)
            o.prefStrings["data"] = coretest::Record({{AdsLocalPopup::FEATURE_KEY, "", 1, 0.f}});
        // s is captured by copy, so the callback does not depend on the caller's temporary Strip.
        o.build = [this, s](ww::Scene& scene, ww::Node& root) {
            // The override is registered before the strip is built, so its loading finds this text
            // under the asset name set below.
            scene.GetServices().files->SetOverride("test-ads.json", s.text);
            root.AddChild("dataManager").AddComponent<DataManager>();
            popups = &root.AddChild("popupManager").AddComponent<PopUpFrameWork::PopupManager>();
            ww::Node& layer = PopupKit::BuildLayer(root);
            for (const char* id : {"withads", "plain"}) {
                ww::Node& popup = PopupKit::PopupRoot(layer, id);
                popup.AddComponentWith<PopUpFrameWork::Popup>([id](PopUpFrameWork::Popup& p) {
                    p.popupName = id;
                    // Wrapped in std::string to compare the characters; comparing two char
                    // pointers would compare addresses.
                    p.showAdsLocal = std::string(id) == "withads";
                });
            }
            // This callback borrows the outer lambda's copy of s, so it has to run before that
            // lambda returns.
            ads = &AdsLocalBuilder::Build(root, [&s](AdsLocalPopup& p) {
                p.adsLocalAsset = "test-ads.json";
                p.adsImages = s.images;
            });
        };
        h = std::make_unique<GameHarness>(o);
        // A startFor of 0 leaves the scene at its very beginning, for the test that steps through
        // the start delay itself.
        if (s.startFor > 0)
            h->Advance(s.startFor);
    }
    // A strip node that does not exist counts as hidden, so the bad-file cases need not tell
    // "absent" from "inactive".
    bool StripVisible() {
        ww::Node* strip = h->Find("houseAds/strip");
        return strip && strip->ActiveInHierarchy();
    }
};

std::vector<std::string> Icons(const AdsLocalPopup& ads) {
    std::vector<std::string> icons;
    for (const AdsLocalData& d : ads.AdsLocalDatas())
        icons.push_back(d.icon);
    return icons;
}

} // namespace

TEST(AdsLocalPopup, ThreeAdsAndFiveImagesTakeTheThreeLowestImagesInOrder) {
    // Sorting gives 1, 2, 3, 4, 5 and the n-th ad takes the n-th image, so three ads use 1 to 3
    // while 4 and 5 stay in AdsIcons unused. The icon is the image name behind the prefix
    // "adslocal_".
    HouseAdsScene s({.images = {"3", "1", "2", "5", "4"}});
    EXPECT_EQ(s.ads->AdsIcons(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    ASSERT_EQ(s.ads->AdsLocalDatas().size(), 3u);
    EXPECT_EQ(Icons(*s.ads), (std::vector<std::string>{"adslocal_1", "adslocal_2", "adslocal_3"}));
    EXPECT_EQ(s.ads->AdsLocalDatas()[0].path_Android, "https://one.example/a");
    EXPECT_EQ(s.ads->AdsLocalDatas()[2].path_IOS, "https://three.example/i");
}

TEST(AdsLocalPopup, ImagesSortByTheirNumberAndNamesThatAreNoIntegerAreSkipped) {
    LogCapture log;
    // The order is numeric: as text "10" would come before "9". "007" sorts as 7 but keeps its
    // spelling, "3.5" fails because the whole name must be an integer, and the twenty-digit name
    // is too large even for 64 bits.
    const auto sorted =
        AdsLocalPopup::SortIcons({"10", "9", "x1", "-2", "", "3.5", "007", "99999999999999999999"});
    EXPECT_EQ(sorted, (std::vector<std::string>{"-2", "007", "9", "10"}));
    // The warning puts the name in quotes, so even the empty name can be searched for, as a bare
    // pair of quotes.
    for (const char* skipped : {"\"x1\"", "\"\"", "\"3.5\"", "\"99999999999999999999\""})
        EXPECT_TRUE(log.Has(ww::LogLevel::Warn, skipped)) << skipped;
}

TEST(AdsLocalPopup, TheStripShowsExactlyWhileTheTopPopupAsksForIt) {
    HouseAdsScene s;
    ASSERT_TRUE(s.ads->IsFeatureOn());
    EXPECT_FALSE(s.StripVisible());
    s.popups->Show("plain");
    s.h->Advance(0.5f);
    EXPECT_FALSE(s.StripVisible());
    s.popups->Hide("plain");
    s.h->Advance(0.5f);

    s.popups->Show("withads");
    s.h->Frames(1);
    EXPECT_TRUE(s.StripVisible()) << "from the first frame of the popup's entrance";
    ASSERT_NE(s.ads->List(), nullptr);
    EXPECT_GT(s.ads->List()->LiveItemCount(), 0);
    s.h->Advance(0.5f);

    // "withads" stays open underneath, so this shows that the top popup alone decides, not whether
    // some open popup wants the strip.
    s.popups->Show("plain"); // on top of it
    s.h->Frames(1);
    EXPECT_FALSE(s.StripVisible());
    // Hiding starts an exit animation. After 0.1 s "plain" still counts as the top popup; after
    // 0.6 s it is gone and "withads" is on top again.
    s.popups->Hide("plain");
    s.h->Advance(0.1f);
    EXPECT_FALSE(s.StripVisible()) << "the plain popup is on top until its exit has ended";
    s.h->Advance(0.5f);
    EXPECT_TRUE(s.StripVisible());

    s.popups->HideAllPopUpActive();
    s.h->Advance(0.5f);
    EXPECT_FALSE(s.StripVisible());
}

TEST(AdsLocalPopup, TheFeatureIsReadFromTheSave0_04SecondsAfterStart) {
    HouseAdsScene s({.startFor = 0});
    s.h->Frames(1); // the popups register as they start
    s.popups->Show("withads");
    // Counting begins at 2 because one frame has already run. With a frame of 1/60 s and a delay
    // of 0.04 s, frame 2 (0.033 s) is still checked and frame 3 (0.05 s) ends the loop.
    for (int frame = 2; frame * GameHarness::FRAME < AdsLocalPopup::START_DELAY; ++frame) {
        EXPECT_FALSE(s.ads->IsFeatureOn()) << "frame " << frame;
        EXPECT_FALSE(s.StripVisible()) << "frame " << frame;
        s.h->Frames(1);
    }
    // The popup was opened before the feature was read, so the strip must appear without a second
    // Show.
    s.h->Advance(0.05f);
    EXPECT_TRUE(s.ads->IsFeatureOn());
    EXPECT_TRUE(s.StripVisible());
}

TEST(AdsLocalPopup, WithoutTheFeatureTheStripNeverShows) {
    HouseAdsScene s({.feature = false});
    EXPECT_FALSE(s.ads->IsFeatureOn());
    s.popups->Show("withads");
    // Each frame of a full second is checked, so a strip that flashes for a single frame is caught
    // as well.
    for (int frame = 0; frame < 60; ++frame) {
        s.h->Frames(1);
        ASSERT_FALSE(s.StripVisible()) << "frame " << frame;
    }
}

TEST(AdsLocalPopup, APressOnAnAdOpensItsAddressAndOnlyWebAddressesOpen) {
    HouseAdsScene s({.text = R"({"private_ad":[{"path_Android":"https://one.example/a"},
                                               {"path_Android":"file:///etc/passwd"}]})",
                     .images = {"1", "2"}});
    s.popups->Show("withads");
    s.h->Advance(0.5f);
    ASSERT_TRUE(s.StripVisible());
    // ItemAt returns the list's general item type; the cast gives null for an absent or different
    // item, which the ASSERT stops before it is used.
    auto* first = dynamic_cast<AdsLocalItem*>(s.ads->List()->ItemAt(0));
    auto* second = dynamic_cast<AdsLocalItem*>(s.ads->List()->ItemAt(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Address(), "https://one.example/a");
    ASSERT_TRUE(s.h->Tap("houseAds/strip/list/content/list_item/ad/pill"));
    EXPECT_EQ(s.h->Urls().Opened(), (std::vector<std::string>{"https://one.example/a"}));

    LogCapture log;
    // The handler is called directly instead of by a tap. The count of 1 below is the first ad's
    // press, so the file address added nothing.
    second->OnEventClicked();
    EXPECT_EQ(s.h->Urls().Opened().size(), 1u) << "a file address is refused";
    EXPECT_TRUE(log.Has(ww::LogLevel::Warn, "[AdsLocalItem]"));
}

TEST(AdsLocalPopup, ABadHouseAdsFileLeavesTheStripHiddenOrDropsTheAdsWithoutImages) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> images;
        std::size_t ads;  // ads kept
        const char* line; // what the log says
    };
    // Ads beyond the number of usable images are dropped from the end: three ads with images 2 and
    // 1 keep two. In the damaged case the number 7 is dropped as no object, while the ad whose
    // address is a number is kept, which leaves one.
    const std::vector<Case> cases = {
        {"empty", "", {"1", "2", "3"}, 0, "File Json Ads Local Is Empty: test-ads.json"},
        {"not JSON", "<html>", {"1", "2", "3"}, 0, "test-ads.json is not a list of house ads"},
        {"no list", R"({"ads":[]})", {"1"}, 0, "test-ads.json is not a list of house ads"},
        {"more ads than images", THREE_ADS, {"2", "1"}, 2, "lists 3 house ads for 2 images"},
        {"no image at all", THREE_ADS, {}, 0, "lists 3 house ads for 0 images"},
        {"an image named by no integer",
         THREE_ADS,
         {"1", "logo", "2"},
         2,
         "\"logo\" is not named by an integer"},
        {"a damaged ad", R"({"private_ad":[7,{"path_Android":5}]})", {"1", "2"}, 1, "ad 0 is not an object"},
    };
    for (const Case& c : cases) {
        // Capturing starts before the scene is built, because the file is read and reported while
        // the scene starts up.
        LogCapture log;
        HouseAdsScene s({.text = c.text, .images = c.images});
        log.Stop();
        EXPECT_TRUE(log.Has(c.line)) << c.name;
        EXPECT_EQ(s.ads->AdsLocalDatas().size(), c.ads) << c.name;
        s.popups->Show("withads");
        s.h->Advance(0.5f);
        EXPECT_EQ(s.StripVisible(), c.ads > 0) << c.name;
        // The popup must open whatever the file holds; a bad ads file may cost the strip but not
        // the popup.
        EXPECT_EQ(s.popups->LastPopup(), s.popups->FindPopup("withads")) << c.name << ": the popups go on";
    }
    // A damaged address falls back to the default one.
    HouseAdsScene damaged({.text = R"({"private_ad":[{"path_Android":5}]})", .images = {"1"}});
    // The ad itself survives a wrongly typed address, so it still takes an image and a place in
    // the strip.
    ASSERT_EQ(damaged.ads->AdsLocalDatas().size(), 1u);
    EXPECT_EQ(damaged.ads->AdsLocalDatas()[0].path_Android, damaged.ads->defaultAddress);
}

TEST(AdsLocalPopup, AMissingFileIsNamedAndNothingShows) {
    LogCapture log;
    GameHarnessOptions o;
    AdsLocalPopup* ads = nullptr;
    o.build = [&](ww::Scene&, ww::Node& root) {
        ads = &AdsLocalBuilder::Build(root, [](AdsLocalPopup& p) { p.adsLocalAsset = "no-such-ads.json"; });
    };
    GameHarness h(o);
    h.Advance(0.1f);
    EXPECT_TRUE(log.Has(ww::LogLevel::Error, "no-such-ads.json"));
    EXPECT_TRUE(ads->AdsLocalDatas().empty());
    // Without ads no list is created, so code that uses List() has to expect null.
    EXPECT_EQ(ads->List(), nullptr);
}

TEST(AdsLocalPopup, ThePackagedFileHasAnImageForEveryAd) {
    GameHarnessOptions o;
    AdsLocalPopup* ads = nullptr;
    LogCapture log;
    // No setup callback is given here, so the component's own default asset name and image list
    // are tested against the packaged files.
    o.build = [&](ww::Scene&, ww::Node& root) { ads = &AdsLocalBuilder::Build(root); };
    GameHarness h(o);
    h.Advance(0.1f);
    log.Stop();
    EXPECT_GE(ads->AdsLocalDatas().size(), 3u);
    // Equal counts work in both directions: fewer ads would mean an unused image, and surplus ads
    // would already have been dropped for lack of one.
    EXPECT_EQ(ads->AdsIcons().size(), ads->AdsLocalDatas().size()) << "no ad dropped, no image unused";
    for (const AdsLocalData& d : ads->AdsLocalDatas()) {
        EXPECT_TRUE(h.Sprites().Exists(d.icon)) << d.icon;
        EXPECT_TRUE(d.path_Android.starts_with("https://")) << d.path_Android;
    }
    EXPECT_FALSE(log.Has(ww::LogLevel::Warn, "[AdsLocalPopup]"));
    EXPECT_FALSE(log.Has(ww::LogLevel::Error, "[AdsLocalPopup]"));
}

TEST(AppTrackingPermission, OnlyWritesThatTheTrackingStatusIsLeftAlone) {
    LogCapture log;
    GameHarnessOptions o;
    o.build = [](ww::Scene&, ww::Node& root) {
        root.AddChild("tracking").AddComponent<AppTrackingPermission>();
    };
    GameHarness h(o);
    h.Frames(2);
    // Two frames with a count of one show that the line is written once and not on each update.
    EXPECT_EQ(log.Count(AppTrackingPermission::LEFT_ALONE_LINE), 1);
}
