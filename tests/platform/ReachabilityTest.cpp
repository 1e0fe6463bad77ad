/*
 * Checks the order in which the reachability answer is decided: offline mode first, then the
 * override, then the machine itself.
 */
#include "platform/Reachability.h"

#include <gtest/gtest.h>

namespace ww {
namespace {

class ReachabilityTest : public ::testing::Test {
protected:
    // Both settings are static and outlive a test, so they are reset here even when a check has
    // failed.
    void TearDown() override {
        Reachability::SetOffline(false);
        Reachability::SetOverride(std::nullopt);
    }
};

TEST_F(ReachabilityTest, OverrideIsAnsweredAndOfflineWinsOverIt) {
    Reachability::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // The override stays set underneath; offline mode only hides it.
    Reachability::SetOffline(true);
    EXPECT_TRUE(Reachability::IsOffline());
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    Reachability::SetOffline(false);
    Reachability::SetOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
}

TEST_F(ReachabilityTest, AsksTheMachineWithoutOverride) {
    // Either answer is right on some machine; this checks that asking works and is stable.
    const NetworkReachability first = Reachability::Current();
    EXPECT_EQ(Reachability::Current(), first);
}

} // namespace
} // namespace ww
