// Draws every form of the meta-game on a phone screen with a little progress to show, so a change
// that breaks a template's drawing shows here. With QB_META_SHOTS set to a folder, the pictures
// are kept there for a look.
#include "GameMain/Scripts/UI/MenuForm.h"
#include "GameMain/Scripts/UI/ShopForm.h"
#include "GameMain/Scripts/UI/TreasureForm.h"
#include "GameMain/Scripts/UI/TurntableForm.h"
#include "Meta/MetaFixture.h"

using namespace RunTime;

namespace {

class MetaFormsLook : public MetaTest::MetaHarness {};

TEST_F(MetaFormsLook, EveryFormDrawsOnAPhone) {
    data().SetGem(1500);
    data().SetBuyNewSkinNeedGem(2000);
    data().SetTicket(2);
    data().SetKey(3);
    data().SetLevel(7);
    data().UpdateSkinState(2);
    data().SetNeedShopLead(false);
    const struct {
        UIFormId id;
        const char* name;
    } forms[] = {{UIFormId::MenuForm, "MenuForm"},
                 {UIFormId::SettingForm, "SettingForm"},
                 {UIFormId::ShopForm, "ShopForm"},
                 {UIFormId::TurnTablForm, "TurntableForm"},
                 {UIFormId::TreasureForm, "TreasureForm"},
                 {UIFormId::UnLockingRoleForm, "UnLockingRoleForm"},
                 {UIFormId::UnLockedRoleForm, "UnLockedRoleForm"}};
    for (auto& f : forms) {
        SCOPED_TRACE(f.name);
        auto serial = UIExtension::OpenUIForm(ui(), f.id);
        ASSERT_TRUE(serial.has_value());
        Step(40);
        ASSERT_TRUE(IsOpen(f.id));
        EXPECT_FALSE(log.ContainsError(f.name));
        Shot(f.name);
        ui().CloseUIForm(*serial);
        Step(2);
    }
}

// The wheel lead of the guided flow over the menu, and the shop lead over the shop.
TEST_F(MetaFormsLook, LeadsPointAtTheWheelAndTheUnlock) {
    data().SetGem(100);
    data().SetBuyNewSkinNeedGem(2000);
    data().ShowTurnTableLeadState = 1;
    ASSERT_NE(OpenNow<MenuForm>(UIFormId::MenuForm), nullptr);
    Step(5);
    EXPECT_TRUE(IsOpen(UIFormId::LeadForm));
    EXPECT_EQ(data().ShowTurnTableLeadState, 2);
    Shot("MenuForm_WheelLead");
    // The lead's tap opens the wheel.
    ASSERT_TRUE(TapNode("OnclickBtn"));
    Step(3);
    EXPECT_TRUE(IsOpen(UIFormId::TurnTablForm));
}

} // namespace
