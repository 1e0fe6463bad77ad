// The result animations on the built result layer: the reset, the crown and banner of a win, when each
// part calls back, and the chapter clip that opens the chest before the flow goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "play/NormalModeAnimation.h"
#include "play/ResultBuilder.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace {

GameHarnessOptions ResultScene(ResultLayer& out) {
    GameHarnessOptions o;
    o.build = [&out](ww::Scene& scene, ww::Node& root) { out = ResultBuilder::Build(scene, root); };
    return o;
}

// Compared in the parent's space: the centre group may be scaled to nothing.
void ExpectAt(ww::Node& node, const ww::Node& point) {
    ASSERT_EQ(node.Parent(), point.Parent());
    const ww::Vec2 a = node.Rect().LocalPosition();
    const ww::Vec2 b = point.Rect().LocalPosition();
    EXPECT_NEAR(a.x, b.x, 1e-3f) << node.Name();
    EXPECT_NEAR(a.y, b.y, 1e-3f) << node.Name();
}

// Fails the test when a clip names a node the built layer does not have.
struct MissingNodeCheck {
    LogCapture log;
    ~MissingNodeCheck() {
        log.Stop();
        for (const std::string& l : log.Lines())
            EXPECT_EQ(l.find("no node"), std::string::npos) << l;
    }
};

float ScaleOf(const ww::Node* n) {
    return n->Rect().LocalScale().x;
}

} // namespace

TEST(NormalModeAnimation, APlayActionPutsEverythingBackAtItsStart) {
    ResultLayer r;
    GameHarness h(ResultScene(r));
    NormalModeAnimation& a = *r.normalModeAnimation;
    h.Frames(1);
    a.PlayStartWinAnimation(true, {});
    a.KeyAnimation(true, {});
    h.Advance(2.f);
    ASSERT_NE(a.crownWin->color.a, 0.f);

    int stale = 0;
    a.finishAction = [&] { ++stale; };
    GameManager::PlayGameAction.Invoke();
    EXPECT_EQ(a.crownWin->color, ww::Color::White().WithAlpha(0.f));
    ExpectAt(a.crownWin->GetNode(), *a.pointCrownMoveA);
    EXPECT_FLOAT_EQ(ScaleOf(&a.crownWin->GetNode()), 1.2f);
    for (ww::Node* n : {a.bannerlevelClear, a.bannerChapterClear, a.centerObj})
        EXPECT_EQ(ScaleOf(n), 0.f) << n->Name();
    ExpectAt(*a.treasureHead, *a.pointTreasureHeadStart);
    ExpectAt(*a.keyWinObj, *a.pointKeyWinStart);
    EXPECT_FLOAT_EQ(a.keyWinObj->Rect().LocalRotation(), a.pointKeyWinStart->Rect().LocalRotation());
    EXPECT_FALSE(a.effectLight->GetNode().ActiveSelf());
    EXPECT_FALSE(a.effectReward->GetNode().ActiveSelf());
    for (ww::Graphic* g : a.graphics)
        EXPECT_EQ(g->color.a, 1.f);
    // Nothing of the interrupted result moves the fresh layer or calls back later.
    h.Advance(4.f);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(ScaleOf(a.centerObj), 0.f);
    ExpectAt(*a.treasureHead, *a.pointTreasureHeadStart);
}

TEST(NormalModeAnimation, StartWinCallsBackAfterTheCentrePulseWithTheRightBanner) {
    for (bool chapter : {false, true}) {
        SCOPED_TRACE(chapter ? "chapter" : "level");
        MissingNodeCheck clipPaths;
        ResultLayer r;
        GameHarness h(ResultScene(r));
        NormalModeAnimation& a = *r.normalModeAnimation;
        h.Frames(1);
        int calls = 0;
        a.PlayStartWinAnimation(chapter, [&] { ++calls; });
        EXPECT_TRUE(a.chapterClearAnimation->IsPlaying(NormalModeAnimation::CLIP_BEGIN));
        h.Advance(0.5f);
        ww::Node* shown = chapter ? a.bannerChapterClear : a.bannerlevelClear;
        ww::Node* other = chapter ? a.bannerlevelClear : a.bannerChapterClear;
        EXPECT_GT(ScaleOf(shown), 1.f);
        EXPECT_EQ(ScaleOf(other), 0.f);
        EXPECT_EQ(ScaleOf(a.centerObj), 0.f); // its pulse waits 0.6 s
        h.Advance(0.65f);                     // 1.15 s
        EXPECT_EQ(calls, 0);
        h.Advance(0.1f); // 1.25 s
        EXPECT_EQ(calls, 1);
        EXPECT_FLOAT_EQ(ScaleOf(a.centerObj), 1.f);
        EXPECT_FLOAT_EQ(ScaleOf(shown), 1.f);
        EXPECT_EQ(a.crownWin->color, ww::Color::White());
        ExpectAt(a.crownWin->GetNode(), *a.pointCrownMoveC);
        EXPECT_FLOAT_EQ(ScaleOf(&a.crownWin->GetNode()), 1.f);
    }
}

TEST(NormalModeAnimation, PlainKeyCallsBackAfterItsPulse) {
    ResultLayer r;
    GameHarness h(ResultScene(r));
    NormalModeAnimation& a = *r.normalModeAnimation;
    h.Frames(1);
    int calls = 0;
    a.KeyAnimation(false, [&] { ++calls; });
    EXPECT_FALSE(a.effectLight->GetNode().ActiveSelf());
    h.Advance(0.2f);
    EXPECT_GT(ScaleOf(a.keyWinObj), 1.5f);
    h.Advance(0.22f); // 0.42 s
    EXPECT_EQ(calls, 0);
    h.Advance(0.1f); // 0.52 s
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a.chapterClearAnimation->IsPlaying());
}

TEST(NormalModeAnimation, ChapterKeyWaitsForTheEndOfTheChestClip) {
    MissingNodeCheck clipPaths;
    ResultLayer r;
    GameHarness h(ResultScene(r));
    NormalModeAnimation& a = *r.normalModeAnimation;
    h.Frames(1);
    int calls = 0;
    a.KeyAnimation(true, [&] { ++calls; });
    EXPECT_TRUE(a.effectLight->GetNode().ActiveSelf());
    h.Advance(0.55f); // the pulse is over: the light plays, the clip waits 0.3 s
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(a.effectLight->IsPlaying());
    EXPECT_FALSE(a.chapterClearAnimation->IsPlaying(NormalModeAnimation::CLIP_CHAPTER));
    h.Advance(0.3f); // 0.85 s
    ASSERT_TRUE(a.chapterClearAnimation->IsPlaying(NormalModeAnimation::CLIP_CHAPTER));
    const float clip = a.chapterClearAnimation->ClipLength(NormalModeAnimation::CLIP_CHAPTER);
    ASSERT_GT(clip, 2.3f);
    h.Advance(2.2f); // 3.05 s: the reward sparkles wait 2.3 s after the clip's start
    EXPECT_FALSE(a.effectReward->GetNode().ActiveSelf());
    h.Advance(0.15f); // 3.2 s
    EXPECT_TRUE(a.effectReward->IsPlaying());
    ExpectAt(a.effectReward->GetNode(), *a.pointEffectReward);
    EXPECT_EQ(calls, 0);
    h.Advance(clip - 2.5f); // 0.1 s before the clip ends (it started at 0.8 s)
    EXPECT_EQ(calls, 0);
    h.Advance(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a.finishAction);
    // The chest is open: the lid left its closed place.
    EXPECT_GT(a.treasureHead->Rect().LocalPosition().y, a.pointTreasureHeadStart->Rect().LocalPosition().y);
}

TEST(NormalModeAnimation, ChapterKeyWithoutItsClipStillGoesOn) {
    ResultLayer r;
    GameHarness h(ResultScene(r));
    NormalModeAnimation& a = *r.normalModeAnimation;
    a.chapterClearAnimation = nullptr;
    h.Frames(1);
    int calls = 0;
    a.KeyAnimation(true, [&] { ++calls; });
    h.Advance(1.f);
    EXPECT_EQ(calls, 1);
}
