// The meta-game's economy, played through its forms with real taps: task claims and the watch-ad
// task, the shop's unlock and choose, the lucky wheel's spins and the treasure's chests, each
// with the ad stand-in paying, closing without paying, or having nothing to show. Balances are
// read from the saved settings.
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/GameTask/GameTaskBase.h"
#include "GameMain/Scripts/UI/MenuForm.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/Reward.h"
#include "GameMain/Scripts/UI/RunTime/RoleItem.h"
#include "GameMain/Scripts/UI/RunTime/TaskSlot.h"
#include "GameMain/Scripts/UI/RunTime/TreasureItem.h"
#include "GameMain/Scripts/UI/ShopForm.h"
#include "GameMain/Scripts/UI/TreasureForm.h"
#include "GameMain/Scripts/UI/TurntableForm.h"
#include "Meta/MetaFixture.h"

using namespace RunTime;
using MetaTest::AdOutcome;

namespace {

class Economy : public MetaTest::MetaHarness {
protected:
    int Gems() { return data().Gem(); }
    // Finds the slot by the kind of its task, as a claim can change which task a slot holds. Empty
    // slots and slots without a task are passed over, and null comes back if no slot has the kind.
    // The tests use 100 for the level task and 500 for the watch-ad task.
    TaskSlot* SlotOfKind(MenuForm* menu, int kind) {
        for (auto& s : menu->TaskSlots())
            if (s && s->GameTask() && s->GameTask()->TaskTypeId() == kind) return s.Get();
        return nullptr;
    }
    // Gives the menu a watch-ad task in slot 0 (claiming the level task brings it).
    void WatchAdTaskInSlot0() {
        auto& tasks = TaskSystem::Instance();
        // Nothing is done if the ad task is already there, as updating slot 0 again would replace
        // it. The call to at() throws if slot 0 holds no task.
        if (!tasks.FindTask(500)) tasks.UpdateTask(tasks.ExecutingTaskDic().at(0));
    }
    // Counts over the table of all skins and asks the save about each, so a test can compare the
    // number before and after a purchase.
    int SkinsOwned() {
        int n = 0;
        for (auto& [id, skin] : GameData::transientData().PlaySkinDic)
            n += data().HasSkin(id) ? 1 : 0;
        return n;
    }
};

TEST_F(Economy, TaskClaimPaysItsRewardOnceAndPutsTheAdTaskInItsSlot) {
    data().SetGem(1000);
    data().SetBuyNewSkinNeedGem(2000);
    // Completing the task does not pay yet. It is done before the menu opens, so the slot shows a
    // task ready to be claimed.
    TaskSystem::Instance().ExecutingTaskDic().at(0)->CompleteTask(); // level task, 150 gems
    auto* menu = OpenNow<MenuForm>(UIFormId::MenuForm);
    ASSERT_NE(menu, nullptr);
    TaskSlot* slot = SlotOfKind(menu, 100);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(TapChild(slot->transform(), "Btn"));
    // A second tap while the claim runs pays nothing more.
    TapChild(slot->transform(), "Btn");
    // 1000 + 150 = 1150; had the second tap paid as well, it would be 1300.
    EXPECT_EQ(Gems(), 1150) << "the whole claim is paid when it starts";
    EXPECT_FALSE(menu->CanOnclick());
    // Long enough for the claim to run out. The balance must not move again, the number on screen
    // must have caught up with it, and the menu must take taps again.
    StepSeconds(4);
    EXPECT_EQ(Gems(), 1150);
    EXPECT_EQ(menu->ShownGems(), 1150);
    EXPECT_TRUE(menu->CanOnclick());
    // Checked first, because the next line reads through the task.
    ASSERT_TRUE(slot->GameTask());
    EXPECT_EQ(slot->GameTask()->TaskTypeId(), 500);
}

TEST_F(Economy, WatchAdTaskCountsOnlyWhenTheAdPays) {
    const struct {
        AdOutcome ad;
        bool complete;
    } cases[] = {
        {AdOutcome::Reward, true}, {AdOutcome::CloseWithoutReward, false}, {AdOutcome::Unavailable, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ad));
        // Each case starts its own quiet game with the outcome its ads will have.
        QuietGame(c.ad);
        data().SetGem(100);
        // The task must be in place before the menu opens and fills its slots.
        WatchAdTaskInSlot0();
        auto* menu = OpenNow<MenuForm>(UIFormId::MenuForm);
        ASSERT_NE(menu, nullptr);
        TaskSlot* slot = SlotOfKind(menu, 500);
        ASSERT_NE(slot, nullptr);
        // An ad must have loaded before the tap can show it. In the unavailable case none ever
        // loads, so waiting would only fail.
        if (c.ad != AdOutcome::Unavailable) {
            ASSERT_TRUE(StepUntilReal([&] { return RewardedLoaded(); }, 30));
        }
        ASSERT_TRUE(TapChild(slot->transform(), "Btn"));
        if (c.ad != AdOutcome::Unavailable) {
            EXPECT_TRUE(FinishAd());
        }
        // A few frames let the ad's result reach the task.
        Step(5);
        EXPECT_EQ(slot->GameTask()->CheckTaskProgress(), c.complete);
        EXPECT_EQ(Gems(), 100) << "watching pays through the claim, not by itself";
        if (c.complete) {
            // The first tap started the ad; with the task complete, the same button now claims it:
            // 100 + 200 = 300.
            ASSERT_TRUE(TapChild(slot->transform(), "Btn"));
            StepSeconds(4);
            EXPECT_EQ(Gems(), 300);
        }
    }
}

TEST_F(Economy, ShopUnlocksTheFirstLockedSkinForThePriceAndChooseKeepsIt) {
    // With 2500 gems and a price of 2000, 500 are left and the next price is 4000. With 1500 the
    // price is out of reach, and with every skin owned there is nothing to buy, so in both cases
    // gems and price stay as they were.
    const struct {
        int gems, price;
        bool allOwned;
        int gemsAfter, priceAfter;
    } cases[] = {
        {2500, 2000, false, 500, 4000}, {1500, 2000, false, 1500, 2000}, {9000, 2000, true, 9000, 2000}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.gems);
        QuietGame();
        // A pending shop lead would open its own form over the shop, as the next test shows.
        data().SetNeedShopLead(false);
        data().SetGem(c.gems);
        data().SetBuyNewSkinNeedGem(c.price);
        if (c.allOwned)
            for (auto& [id, skin] : GameData::transientData().PlaySkinDic)
                data().UpdateSkinState(id);
        // Taken after the skins of the all-owned case are granted, so only what the shop sells is
        // counted.
        int owned = SkinsOwned();
        auto* shop = OpenNow<ShopForm>(UIFormId::ShopForm);
        ASSERT_NE(shop, nullptr);
        // The tap must land in every case, even where nothing is bought: the refusal comes from
        // the logic, not from a missing button.
        ASSERT_TRUE(TapNode("unLock_Btn"));
        EXPECT_EQ(Gems(), c.gemsAfter);
        EXPECT_EQ(data().BuyNewSkinNeedGem(), c.priceAfter);
        bool bought = c.gemsAfter != c.gems;
        EXPECT_EQ(SkinsOwned(), owned + (bought ? 1 : 0));
        if (bought) {
            // Buying also puts the new skin on. Skin 1 is the first one a fresh save lacks.
            EXPECT_EQ(data().UseSkinId(), 1);
            ASSERT_TRUE(TapNode("choose_Btn"));
            Step(2);
            EXPECT_EQ(data().UseSkinId(), 1) << "the new skin stays chosen";
            EXPECT_FALSE(IsOpen(UIFormId::ShopForm));
        }
    }
}

TEST_F(Economy, ShopLockedSkinTapShowsTheTipAndLeadClickUnlocks) {
    data().SetGem(2500);
    data().SetBuyNewSkinNeedGem(2000);
    auto* shop = OpenNow<ShopForm>(UIFormId::ShopForm);
    ASSERT_NE(shop, nullptr);
    Step(3);
    ASSERT_TRUE(IsOpen(UIFormId::LeadForm)) << "the shop lead is pending on a fresh save";
    ASSERT_TRUE(TapNode("OnclickBtn"));
    Step(2);
    // Tapping the lead's button buys the skin just as the unlock button does: 2500 - 2000 = 500.
    EXPECT_EQ(Gems(), 500);
    EXPECT_FALSE(data().NeedShopLead());
    // A locked skin answers with the not-enough-gems tip, gems or not.
    data().SetGem(99999);
    // The lead has unlocked only the first missing skin, so the item at index 3 is still locked.
    RoleItem* locked = shop->Items()[3].Get();
    ASSERT_TRUE(locked && locked->IsLocked());
    // The second tap is tried only if the first finds nothing to hit.
    ASSERT_TRUE(TapChild(locked->transform(), "Explain") || TapNode("RoleItem3"));
    Step(2);
    EXPECT_TRUE(IsOpen(UIFormId::InsufficientDiamondsTipsForm));
    EXPECT_EQ(Gems(), 99999);
}

class WheelEconomy : public Economy {
protected:
    // Only the slot at that index can be drawn.
    void Rig(TurntableForm* wheel, int index) {
        // With every other weight at 0, the draw has a single possible result. It must be called
        // after the form is open, since the slots belong to the form, and before the spin.
        for (std::size_t i = 0; i < wheel->Slots().size(); ++i)
            wheel->Slots()[i]->weight = static_cast<int>(i) == index ? 1 : 0;
    }
};

TEST_F(WheelEconomy, SpinsWithTicketsOrAdsPayTheDrawnSlot) {
    // A ticket pays for a spin without any ad. Without tickets the ad decides: only one that pays
    // starts the wheel.
    const struct {
        const char* what;
        int tickets;
        AdOutcome ad;
        bool spins;
    } cases[] = {{"ticket", 1, AdOutcome::Unavailable, true},
                 {"ad pays", 0, AdOutcome::Reward, true},
                 {"ad closes unpaid", 0, AdOutcome::CloseWithoutReward, false},
                 {"no ad", 0, AdOutcome::Unavailable, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuietGame(c.ad);
        data().SetGem(1000);
        data().SetTicket(c.tickets);
        auto* wheel = OpenNow<TurntableForm>(UIFormId::TurnTablForm);
        ASSERT_NE(wheel, nullptr);
        Rig(wheel, 1); // 200 gems
        StepSeconds(0.5);
        if (c.ad != AdOutcome::Unavailable) {
            ASSERT_TRUE(StepUntilReal([&] { return RewardedLoaded(); }, 30));
        }
        ASSERT_TRUE(TapNode("freeSpin_Btn"));
        // A second tap during the spin spends nothing.
        TapNode("freeSpin_Btn");
        // The single ticket is spent once by the two taps, and the count does not fall below 0
        // when there was none.
        EXPECT_EQ(data().Ticket(), 0);
        // With a ticket no ad is shown, so there is none to finish.
        if (c.tickets == 0 && c.ad != AdOutcome::Unavailable) {
            EXPECT_TRUE(FinishAd());
        }
        if (!c.spins) {
            Step(10);
            EXPECT_FALSE(wheel->IsSpinning());
            EXPECT_EQ(Gems(), 1000);
            // Both buttons answer again: the wheel can be left.
            ASSERT_TRUE(TapNode("exit_Btn"));
            Step(2);
            EXPECT_FALSE(IsOpen(UIFormId::TurnTablForm));
            continue;
        }
        StepSeconds(5.2);
        // Slots lie 45 degrees apart, so slot 1 is at 1 * 45.
        EXPECT_NEAR(wheel->WheelAngle(), 45.0f, 0.01f) << "settled on the drawn slot";
        StepSeconds(1);
        EXPECT_EQ(Gems(), 1200) << "the prize is paid when its payout starts";
        // Covers the rest of the payout and the closing. The balance stays at 1000 + 200, so the
        // prize is not paid a second time at the end.
        StepSeconds(8);
        EXPECT_EQ(Gems(), 1200);
        EXPECT_FALSE(IsOpen(UIFormId::TurnTablForm)) << "the wheel closes itself after a spin";
    }
}

TEST_F(WheelEconomy, SkinPrizeGrantsTheFirstLockedSkinAndTheLastOneTurnsSlotsIntoGems) {
    data().SetTicket(2);
    data().SetBuyNewSkinNeedGem(2000);
    // Skins 0 to 6 are owned, which leaves 7 as the one the wheel can still give.
    for (int id = 0; id < 7; ++id)
        data().UpdateSkinState(id);
    auto* wheel = OpenNow<TurntableForm>(UIFormId::TurnTablForm);
    ASSERT_NE(wheel, nullptr);
    Rig(wheel, 2); // the skin slot
    StepSeconds(0.5);
    ASSERT_TRUE(TapNode("freeSpin_Btn"));
    StepSeconds(10);
    EXPECT_TRUE(data().HasSkin(7));
    EXPECT_EQ(data().UseSkinId(), 7);
    // A skin won on the wheel raises the shop's price just as a bought one does.
    EXPECT_EQ(data().BuyNewSkinNeedGem(), 4000);
    // With no skin left to win, the slot that gave it must turn into a gem slot, or a later spin
    // could draw a prize that cannot be given.
    EXPECT_EQ(wheel->Slots()[2]->rewardType, Reward::RewardType::Gem);
}

TEST_F(Economy, TreasureGivesTheFirstSkinThenGemsAndCollectAddsThem) {
    data().SetGem(1000);
    data().SetKey(3);
    data().SetBuyNewSkinNeedGem(2000);
    auto* chests = OpenNow<TreasureForm>(UIFormId::TreasureForm);
    ASSERT_NE(chests, nullptr);
    // The saved keys are gone at once; what is left to use is counted by the form itself.
    EXPECT_EQ(data().Key(), 0) << "opening spends the keys";
    ASSERT_EQ(chests->Chests().size(), 9u);
    // A quick first tap, before the prize's picture can have arrived, still gets the skin.
    ASSERT_TRUE(TapNode("Box0"));
    EXPECT_TRUE(data().HasSkin(1));
    EXPECT_EQ(data().UseSkinId(), 1);
    EXPECT_EQ(data().BuyNewSkinNeedGem(), 4000);
    // The flag is cleared with the first skin, so the chests opened next hold gems.
    EXPECT_FALSE(data().FristGetSkin());
    ASSERT_TRUE(TapNode("Box1"));
    ASSERT_TRUE(TapNode("Box2"));
    // The amounts are not fixed here, so they are read from the opened chests and used for the
    // expected balance.
    int prizes = chests->Chests()[1]->GemCount + chests->Chests()[2]->GemCount;
    EXPECT_GT(prizes, 0);
    // Out of keys: the offer, then no thanks, then collect.
    StepSeconds(2.2);
    ASSERT_TRUE(TapNode("noWatchTv_Btn"));
    ASSERT_TRUE(TapNode("collect_btn"));
    // Only the two gem chests add to the balance; the skin from the first adds nothing.
    EXPECT_EQ(Gems(), 1000 + prizes);
    int successes = 0;
    // Subscribed after the tap on collect, because the success event comes later, within the time
    // stepped below.
    int handle = GameEntry::Event()->Subscribe<GameSuccessEventArgs>(
        [&](void*, GameSuccessEventArgs&) { ++successes; });
    StepSeconds(2.5);
    EXPECT_EQ(successes, 1);
    // The handler holds a reference to the local counter, so it must be gone before the test
    // returns.
    GameEntry::Event()->Unsubscribe(GameSuccessEventArgs::EventId(), handle);
}

TEST_F(Economy, TreasureAdGivesThreeMoreKeysOnlyWhenItPays) {
    for (auto ad : {AdOutcome::Reward, AdOutcome::CloseWithoutReward}) {
        SCOPED_TRACE(static_cast<int>(ad));
        QuietGame(ad);
        data().SetKey(3);
        // With the first skin marked as given, the chests opened here hold gems.
        data().SetFristGetSkin(false);
        auto* chests = OpenNow<TreasureForm>(UIFormId::TreasureForm);
        ASSERT_NE(chests, nullptr);
        // Three chests use up the three keys, which brings up the offer to watch an ad.
        for (const char* box : {"Box0", "Box1", "Box2"})
            ASSERT_TRUE(TapNode(box));
        ASSERT_TRUE(StepUntilReal([&] { return RewardedLoaded(); }, 30));
        // Time for the offer to appear, so that its button can be tapped.
        StepSeconds(1.3);
        ASSERT_TRUE(TapNode("watchTv_Btn"));
        EXPECT_TRUE(FinishAd());
        Step(5);
        // The count was 0 after three chests, so 3 can only come from the ad.
        EXPECT_EQ(chests->KeyCount(), ad == AdOutcome::Reward ? 3 : 0);
        if (ad == AdOutcome::Reward) {
            // This chest was not opened before, so opening it shows that the new keys work.
            ASSERT_TRUE(TapNode("Box5"));
            EXPECT_EQ(chests->Chests()[5]->Type(), TreasureItem::TreasureRewardType::Gem);
        }
    }
}

} // namespace
