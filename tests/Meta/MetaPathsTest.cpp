// The meta-game as a player walks it, with real taps on named nodes: from the menu into the
// shop to buy and choose a skin and back to start the level; from the menu to the lucky wheel
// and its payout; and the treasure screen of a win with three keys. A second session on the same
// data dir finds every balance as it was left.
#include "Framework/Event/EventComponent.h"
#include "GameMain/Scripts/GameEvent/GameEvents.h"
#include "GameMain/Scripts/UI/MenuForm.h"
#include "GameMain/Scripts/UI/RunTime/Reward.h"
#include "GameMain/Scripts/UI/RunTime/TreasureItem.h"
#include "GameMain/Scripts/UI/TreasureForm.h"
#include "GameMain/Scripts/UI/TurntableForm.h"
#include "Meta/MetaFixture.h"

using namespace RunTime;

namespace {

class MetaPaths : public MetaTest::MetaHarness {};

TEST_F(MetaPaths, ShopWheelAndTreasureBalancesSurviveARestart) {
    data().SetGem(2600);
    data().SetBuyNewSkinNeedGem(2000);
    data().SetTicket(1);
    data().SetNeedShopLead(false);
    int starts = 0;
    int handle =
        GameEntry::Event()->Subscribe<GameStartEventArgs>([&](void*, GameStartEventArgs&) { ++starts; });

    // Menu -> shop -> buy -> choose -> back at the menu.
    auto* menu = OpenNow<MenuForm>(UIFormId::MenuForm);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(TapNode("Shop_Btn"));
    Step(2);
    ASSERT_TRUE(IsOpen(UIFormId::ShopForm));
    ASSERT_TRUE(TapNode("unLock_Btn"));
    ASSERT_TRUE(TapNode("choose_Btn"));
    Step(2);
    EXPECT_FALSE(IsOpen(UIFormId::ShopForm));
    EXPECT_TRUE(menu->CanOnclick()) << "closing the shop resumes the menu";
    EXPECT_EQ(data().Gem(), 600);
    EXPECT_EQ(data().UseSkinId(), 1);
    EXPECT_EQ(data().BuyNewSkinNeedGem(), 4000);

    // Menu -> wheel -> spin -> payout (the wheel rigged to its 100-gem slot).
    ASSERT_TRUE(TapNode("TurnTable_Btn"));
    Step(2);
    auto* wheel = dynamic_cast<TurntableForm*>(UIExtension::GetUIForm(ui(), UIFormId::TurnTablForm));
    ASSERT_NE(wheel, nullptr);
    for (std::size_t i = 0; i < wheel->Slots().size(); ++i)
        wheel->Slots()[i]->weight = i == 0 ? 1 : 0;
    StepSeconds(0.5);
    ASSERT_TRUE(TapNode("freeSpin_Btn"));
    ASSERT_TRUE(StepUntil([&] { return !IsOpen(UIFormId::TurnTablForm); }, 60 * 20));
    EXPECT_EQ(data().Gem(), 700);
    EXPECT_EQ(data().Ticket(), 0);
    EXPECT_EQ(menu->ShownGems(), 700);

    // Start: the level begins and the menu closes; a second tap does nothing.
    ASSERT_TRUE(TapNode("GameStart_Btn"));
    TapNode("GameStart_Btn");
    Step(3);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(IsOpen(UIFormId::MenuForm));
    GameEntry::Event()->Unsubscribe(GameStartEventArgs::EventId(), handle);

    // A win with three keys: the treasure screen, three chests, collect.
    data().SetKey(3);
    auto* chests = OpenNow<TreasureForm>(UIFormId::TreasureForm);
    ASSERT_NE(chests, nullptr);
    for (const char* box : {"Box4", "Box7", "Box8"})
        ASSERT_TRUE(TapNode(box));
    EXPECT_TRUE(data().HasSkin(2)) << "the very first chest gives the pending skin";
    int prizes = 0;
    for (int i : {4, 7, 8})
        prizes += chests->Chests()[static_cast<std::size_t>(i)]->GemCount;
    StepSeconds(2.2);
    ASSERT_TRUE(TapNode("noWatchTv_Btn"));
    ASSERT_TRUE(TapNode("collect_btn"));
    StepSeconds(2.5);
    const int gems = 700 + prizes;
    EXPECT_EQ(data().Gem(), gems);

    // The same player, a new session.
    Flush();
    QuietGame();
    EXPECT_EQ(data().Gem(), gems);
    EXPECT_EQ(data().Ticket(), 0);
    EXPECT_EQ(data().Key(), 0);
    EXPECT_EQ(data().UseSkinId(), 2);
    EXPECT_EQ(data().BuyNewSkinNeedGem(), 6000);
    EXPECT_TRUE(data().HasSkin(1));
    EXPECT_TRUE(data().HasSkin(2));
    EXPECT_FALSE(data().FristGetSkin());
    auto* again = OpenNow<MenuForm>(UIFormId::MenuForm);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ShownGems(), gems);
}

} // namespace
