/*
 * Checks a manager that hands out scene nodes and uses them again once they are inactive. The
 * fixture gives four kinds of item the same numbering factory and leaves the other kinds without
 * one, which serves the null case. A request takes the first inactive instance in creation order
 * and makes a new one only if none is free; a reset deactivates the instances of a kind and so
 * frees them. The scene runs no frames, so each effect checked here is immediate.
 */
#include "ui/PoolsManager.h"

#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/Scene.h"

namespace {

struct Pools : ::testing::Test {
    ww::Scene scene;
    PoolsManager* pools = nullptr;
    int made = 0;

    void SetUp() override {
        ww::Node& n = scene.Root().AddChild("pools");
        pools = &n.AddComponent<PoolsManager>();
        // The return type is spelled out because a lambda would otherwise deduce a plain value
        // from this return statement and not hand on the reference to the new child.
        auto factory = [this](ww::Node& parent) -> ww::Node& {
            return parent.AddChild("item_" + std::to_string(made++));
        };
        pools->letterObjTemplate.create = factory;
        pools->trailEffectTemplate.create = factory;
        pools->letterShowObjTemplate.create = factory;
        pools->imageMoveTemplate.create = factory;
    }
};

TEST_F(Pools, RequestsReuseTheFirstFreeInstanceInCreationOrder) {
    ww::Node& container = scene.Root().AddChild("wheel");
    ww::Node* a = pools->CreateLetterObjPool(container);
    ww::Node* b = pools->CreateLetterObjPool(container);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Parent(), &container);
    a->SetActive(false); // given back by deactivating
    EXPECT_EQ(pools->CreateLetterObjPool(container), a);
    EXPECT_TRUE(a->ActiveSelf());
    // After the reset both nodes are free, and the next request gets a, the older one. Four
    // requests in this test thus need only two instances.
    pools->ResetLettersObj();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(pools->CreateLetterObjPool(container), a);
    EXPECT_EQ(pools->LetterObjs().size(), 2u); // the list only grows to the most used at once
}

TEST_F(Pools, NamedContainersAreMadeOnFirstUseUnderThePoolContainer) {
    ww::Node* trail = pools->CreateTrailEffectPool();
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->Parent()->Name(), "trail_effect_container");
    EXPECT_EQ(trail->Parent()->Parent(), &pools->GetNode());
    // The first trail is still active, so a second one is made, but the container found by the
    // first request is used again.
    ww::Node* second = pools->CreateTrailEffectPool();
    EXPECT_EQ(second->Parent(), trail->Parent());
    EXPECT_EQ(pools->CreateImageMoveEffectPool()->Parent()->Name(), "image_move_effect_container");
}

TEST_F(Pools, FlyingLettersComeFromAnInstancePool) {
    pools->ResetLetterShow(); // before the first request: nothing happens
    ww::Node* a = pools->CreateLetterShowObj();
    ww::Node* b = pools->CreateLetterShowObj();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(pools->LetterShowCount(), 2u);
    pools->ResetLetterShow();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pools->CreateLetterShowObj(), a);
    EXPECT_TRUE(a->GetComponent<PoolObject>()); // every pooled instance carries its record
}

TEST_F(Pools, AKindWithoutATemplateAnswersNull) {
    EXPECT_EQ(pools->CreateEffectWinPool(), nullptr);
    EXPECT_EQ(pools->RegisterEffectFoundLetter(), nullptr);
    // Cleared before any letter was requested, so there is no earlier instance that could be
    // handed out instead.
    pools->letterShowObjTemplate = {};
    EXPECT_EQ(pools->CreateLetterShowObj(), nullptr);
}

} // namespace
