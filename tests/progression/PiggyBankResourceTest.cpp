// The piggy bank: win deposits up to the capacity, the full marks and the claim.
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Node.h"
#include "tests/progression/WalletScene.h"

namespace {
// Both nodes must be active. One hidden mark is enough for false, so an expected false does not
// prove that both are gone.
bool FullMarksShown(WalletScene& w) {
    return w.h->Find("popups/pigbank/card/full")->ActiveSelf() &&
           w.h->Find("popups/pigbank/card/medal/fullRing")->ActiveSelf();
}
ww::Button& Claim(WalletScene& w) {
    return *w.h->Find("popups/pigbank/card/claim")->GetComponent<ww::Button>();
}
} // namespace

// The bank starts 5 short of its capacity of 1000 and the win is paid in as two landings of 5. The
// first makes 995 + 5 = 1000, the second has no room, so Landings reports a single 5.
TEST(PiggyBankResource, AWinDepositFillsTheBankAndTheExcessIsLost) {
    WalletScene w({{"piggyBank", "", 995, 0.f}});
    EXPECT_FALSE(FullMarksShown(w));
    EXPECT_FALSE(Claim(w).interactable);
    int calls = 0;
    w.hud.piggy->EarnPiggyGoldWinGame([&calls] { ++calls; });
    EXPECT_EQ(w.Landings(*w.hud.piggy, 1.f), (std::vector<float>{5})); // the second 5 found the bank full
    EXPECT_EQ(w.Piggy(), 1000);
    EXPECT_EQ(w.Saved("piggyBank"), 1000);
    EXPECT_EQ(w.Label("popups/pigbank/card/progress/label"), "1000/1000");
    EXPECT_TRUE(FullMarksShown(w));
    EXPECT_TRUE(Claim(w).interactable);
    EXPECT_EQ(calls, 0);
    // The 1 s watched by Landings plus this 0.25 s makes 1.25 s, just past the 1.2 s at which the
    // callback is due. The count of 0 above shows that it does not come with the landing itself.
    w.h->Advance(0.25f); // the callback comes 0.1 x 2 + 1 s after the deposit
    EXPECT_EQ(calls, 1);
}

// The button and the balance are checked straight after the tap, with no Advance between, so the
// press itself must empty the bank. The gold follows later in three landings whose last one
// carries the remainder: 333 + 333 + 334 = 1000.
TEST(PiggyBankResource, AClaimPaysTheCapacityAsGoldAndDisablesTheButtonAtOnce) {
    WalletScene w({{"piggyBank", "", 1000, 0.f}});
    ASSERT_TRUE(w.h->Tap("header/piggy"));
    w.h->Advance(0.5f);
    ASSERT_TRUE(Claim(w).interactable);
    ASSERT_TRUE(w.h->Tap("popups/pigbank/card/claim"));
    EXPECT_FALSE(Claim(w).interactable);
    EXPECT_EQ(w.Piggy(), 0);
    EXPECT_EQ(w.Label("popups/pigbank/card/progress/label"), "0/1000");
    EXPECT_FALSE(FullMarksShown(w));
    EXPECT_EQ(w.Landings(*w.hud.gold, 1.f), (std::vector<float>{333, 333, 334}));
    EXPECT_EQ(w.Gold(), 1200);

    // A bank that is not full pays nothing, even when asked directly.
    w.hud.piggy->UpdateResource(990, false);
    // The handler is called directly, past the disabled button, so the handler itself has to check
    // for a full bank.
    w.hud.piggy->OnEventClaimPiggyGold();
    EXPECT_EQ(w.Piggy(), 990);
    EXPECT_TRUE(w.Landings(*w.hud.gold, 1.f).empty());
}

TEST(PiggyBankResource, TheBankReplacesWhateverWasWiredToTheClaimButton) {
    int earlier = 0;
    ww::Connections wired;
    // The hook wires two strangers to the claim button before the bank takes it over. The count of
    // 1 below is then the bank's own handler, and neither stranger may run on the press.
    WalletScene w({{"piggyBank", "", 1000, 0.f}}, {}, {}, [&](WalletScene& s) {
        ww::Event<>& click = s.hud.piggy->buttonPiggyClaim->onClick;
        wired += click.Subscribe([&] { ++earlier; });
        wired += click.Subscribe([&] { ++earlier; });
    });
    EXPECT_EQ(w.hud.piggy->buttonPiggyClaim->onClick.SubscriberCount(), 1u);
    ASSERT_TRUE(w.h->Tap("header/piggy"));
    w.h->Advance(0.5f);
    ASSERT_TRUE(w.h->Tap("popups/pigbank/card/claim"));
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(w.Piggy(), 0);
    EXPECT_EQ(w.Landings(*w.hud.gold, 1.f), (std::vector<float>{333, 333, 334}));
}
