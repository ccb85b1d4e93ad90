// Where the guided lead's text box lands on a phone, for every lead of the game: the wheel and shop
// pointers over the menu, the shop's own lead and the props leads on the field (at targets all
// over the screen), with the icon ad's card up and the banner shown. The box must stay on the
// usable screen, off what the lead points at and off the card, sit where the lead asks when that
// spot is free, and keep the lead's own line breaks. With QB_LEAD_SHOTS set to a folder the
// pictures are kept there for a look.
#include "Engine/UI/Text.h"
#include "GameMain/Scripts/FsmState/GameMode/OpenShopState.h"
#include "GameMain/Scripts/FsmState/GameMode/PropsLeadState.h"
#include "GameMain/Scripts/GameMode/PropsLeadMode.h"
#include "GameMain/Scripts/UI/LeadForm.h"
#include "GameMain/Scripts/UI/MenuForm.h"
#include "GameMain/Scripts/UI/ShopForm.h"
#include "GameSDK/SDK.QuarnAds/QuarnAdsPanel.h"
#include "Meta/MetaFixture.h"
#include "UI/PhoneScreens.h"
#include <cmath>
#include <sstream>

using namespace RunTime;

namespace {

using Screen = TestSupport::PhoneScreen;
using TestSupport::kPhones;

class LeadLayout : public MetaTest::MetaHarness {
protected:
    // Boots on the screen and waits for the icon ad's card and the banner.
    void BootOn(const Screen& s) {
        screenWidth = s.width;
        screenHeight = s.height;
        safeArea = s.safeArea;
        QuietGame();
        auto* scene = &app->scene();
        card = scene->FindObjectOfType<SDK::ZQuarnAds::QuarnAdsPanel>();
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(StepUntil([&] { return !card->ShownScreenRects().empty(); }, 900)) << "no icon ad";
        ASSERT_TRUE(StepUntilReal([&] { return !Sdk().VisibleBanners().empty(); })) << "no banner";
    }
    Engine::RectTransform* Node(const char* name) {
        auto* go = app->scene().Find(name);
        return go ? Engine::RectTransform::Of(go) : nullptr;
    }
    Engine::Rect BannerRect() {
        auto banner = Sdk().VisibleBanners().front();
        return {(screenWidth - banner->width) / 2.0f, 0.0f, static_cast<float>(banner->width),
                static_cast<float>(banner->height)};
    }
    LeadForm* Lead() { return dynamic_cast<LeadForm*>(UIExtension::GetUIForm(ui(), UIFormId::LeadForm)); }

    // Lines the shown text takes.
    int ShownLines() {
        Engine::Text* shown = Node("ShowText")->gameObject()->GetComponent<Engine::Text>();
        auto* probeRect =
            Engine::RectTransform::Create(app->scene(), "LineProbe", Node("TextBox")->transform());
        auto* probe = probeRect->gameObject()->AddComponent<Engine::Text>();
        probe->SetFontSize(shown->fontSize());
        probe->SetBold(shown->bold());
        probe->SetWrap(false);
        probe->SetText("Ag");
        float one = probe->preferredSize().y;
        probe->SetText("Ag\nAg");
        probeRect->SetSizeDelta({2000, 100});
        probe->SetWrap(true);
        float skip = probe->preferredSize().y - one;
        probeRect->gameObject()->SetActive(false);
        return 1 + static_cast<int>(std::lround((shown->preferredSize().y - one) / skip));
    }

    // The lead now open: its text box against everything it must keep clear of.
    void ExpectTextPlacedWell(const std::string& what) {
        SCOPED_TRACE(what);
        LeadForm* lead = Lead();
        ASSERT_TRUE(lead && lead->Data());
        Engine::RectTransform* box = Node("TextBox");
        Engine::Rect text = box->screenRect();
        Engine::Rect safe = Engine::Screen::safeArea();
        Engine::Rect banner = BannerRect();
        std::vector<std::pair<const char*, Engine::Rect>> clear{
            {"click area", Node("OnclickBtn")->screenRect()},
            {"finger", Node("FingerImg")->screenRect()},
            {"banner", banner}};
        for (const Engine::Rect& r : card->ShownScreenRects())
            clear.push_back({"icon ad", r});
        auto onScreen = [&](const Engine::Rect& r) {
            return r.xMin() >= safe.xMin() - 0.5f && r.xMax() <= safe.xMax() + 0.5f &&
                   r.yMin() >= std::max(safe.yMin(), banner.yMax()) - 0.5f && r.yMax() <= safe.yMax() + 0.5f;
        };
        EXPECT_TRUE(onScreen(text)) << "text box off the usable screen";
        for (auto& [name, r] : clear)
            EXPECT_FALSE(text.Overlaps(r)) << "text box over the " << name;
        // Where the lead asks, unless that spot is off the screen or near what it keeps clear of.
        Engine::Vector2 asked(lead->Data()->textPos.x, lead->Data()->textPos.y);
        Engine::Vector2 at = box->anchoredPosition();
        if (Engine::Vector2::Distance(asked, at) > 1) {
            float scale = text.width / box->rect().width, m = LeadForm::TextMargin * scale;
            Engine::Rect there(text.x + (asked.x - at.x) * scale - m, text.y + (asked.y - at.y) * scale - m,
                               text.width + 2 * m, text.height + 2 * m);
            bool taken = !onScreen(there);
            for (auto& [name, r] : clear)
                taken = taken || there.Overlaps(r);
            EXPECT_TRUE(taken) << "moved from a free spot (" << asked.x << ", " << asked.y << ")";
        }
        // Every lead's text fits a phone with the lead's own lines whole.
        int authored = 1;
        for (char c : lead->Data()->textContent)
            authored += c == '\n';
        EXPECT_EQ(ShownLines(), authored) << lead->Data()->textContent;
    }
    void CloseLead() {
        if (LeadForm* lead = Lead()) UIExtension::CloseUIForm(ui(), lead);
        Step(2);
    }
    void LeadShot(const std::string& name) {
        if (const char* dir = std::getenv("QB_LEAD_SHOTS")) {
            EXPECT_TRUE(Screenshot((std::filesystem::path(dir) / (name + ".png")).string()));
        }
    }

    SDK::ZQuarnAds::QuarnAdsPanel* card = nullptr;
};

TEST_F(LeadLayout, EveryLeadKeepsItsTextOnScreenBesideItsTargetAndOffTheIconAd) {
    for (const Screen& s : kPhones) {
        SCOPED_TRACE(s.name);
        BootOn(s);
        if (HasFatalFailure()) return;
        data().SetGem(100);
        data().SetBuyNewSkinNeedGem(2000);

        // The wheel pointer, opened by the menu itself.
        data().ShowTurnTableLeadState = 1;
        auto menu = UIExtension::OpenUIForm(ui(), UIFormId::MenuForm);
        ASSERT_TRUE(menu.has_value());
        Step(5);
        ASSERT_NE(Lead(), nullptr);
        ExpectTextPlacedWell("wheel lead");
        LeadShot(std::string("wheel_") + s.name);
        CloseLead();

        // The pointer toward the shop over the menu, as the shop lead's first step opens it.
        UIExtension::OpenUIForm(ui(), UIFormId::LeadForm, OpenShopState::ShopPointer());
        Step(3);
        ExpectTextPlacedWell("menu shop pointer");
        LeadShot(std::string("menu_shop_") + s.name);
        CloseLead();
        ui().CloseUIForm(*menu);
        Step(2);

        // The shop's own lead, over its rows of heroes.
        data().SetNeedShopLead(true);
        auto shop = UIExtension::OpenUIForm(ui(), UIFormId::ShopForm);
        ASSERT_TRUE(shop.has_value());
        Step(5);
        ASSERT_NE(Lead(), nullptr);
        ExpectTextPlacedWell("shop lead");
        LeadShot(std::string("shop_") + s.name);
        CloseLead();
        ui().CloseUIForm(*shop);
        Step(2);

        // Props leads with the target all over the field, the card's corner and the banner's edge
        // among them (canvas units from the centre).
        const Engine::Vector3 targets[] = {{150, -90, 0},  {-250, -300, 0}, {0, 0, 0},    {-280, 330, 0},
                                           {300, -600, 0}, {-300, 600, 0},  {330, 420, 0}};
        for (const Engine::Vector3& p : targets) {
            auto record = PropsLeadMode::LeadRecord("GoldenKey");
            ASSERT_NE(record.Get<LeadForm::LeadData>(), nullptr);
            LeadForm::LeadData lead = *record.Get<LeadForm::LeadData>();
            PropsLeadState::PlaceLead(lead, p);
            UIExtension::OpenUIForm(ui(), UIFormId::LeadForm, lead);
            Step(3);
            std::ostringstream name;
            name << "props lead at " << p.x << "," << p.y;
            ExpectTextPlacedWell(name.str());
            if (p.x == 150) LeadShot(std::string("props_") + s.name);
            CloseLead();
        }
    }
}

TEST(LeadTextBoxPlacement, TheNearestFreeSpotInsideTheArea) {
    const Engine::Rect area(-300, -600, 600, 1200);
    const Engine::Rect ring(100, -50, 100, 100);
    const struct {
        const char* what;
        Engine::Vector2 wanted, size;
        std::vector<Engine::Rect> keepClear;
        Engine::Vector2 expected;
    } cases[] = {
        {"free: stays", {-100, 300}, {200, 100}, {ring}, {-100, 300}},
        {"off the edge: pulled in", {290, 590}, {200, 100}, {}, {200, 550}},
        {"over the ring: pushed sideways", {50, 0}, {200, 100}, {ring}, {0, 0}},
        {"no room beside: moved up", {150, 0}, {560, 100}, {ring}, {20, 100}},
        {"between two: past both", {0, 0}, {560, 100}, {ring, Engine::Rect(-300, 50, 100, 100)}, {0, -100}},
        {"nowhere free: where asked", {0, 0}, {600, 1200}, {ring}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Vector2 at = LeadForm::PlaceTextBox(c.wanted, c.size, area, c.keepClear);
        EXPECT_NEAR(at.x, c.expected.x, 0.01);
        EXPECT_NEAR(at.y, c.expected.y, 0.01);
    }
}

// The stand-in banner is a phone banner: 50 dp at the density of a 360 x 720 dp phone fitted into
// the window, so it keeps to the strip the forms leave free at the bottom on any window.
TEST_F(LeadLayout, BannerIsAPhoneBannerOnEveryWindowAndLeavesTheFormsButtonsFree) {
    for (auto [w, h] : {std::pair{720, 1440}, std::pair{540, 1080}, std::pair{1600, 900}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        screenWidth = w;
        screenHeight = h;
        QuietGame();
        ASSERT_TRUE(StepUntilReal([&] { return !Sdk().VisibleBanners().empty(); })) << "no banner";
        double density = std::min(w / 360.0, h / 720.0);
        EXPECT_EQ(Sdk().VisibleBanners().front()->height, std::lround(50 * density));
        Engine::Rect banner = BannerRect();
        for (auto [form, buttons] :
             {std::pair{UIFormId::ShopForm, std::vector<const char*>{"choose_Btn", "unLock_Btn"}},
              std::pair{UIFormId::MenuForm, std::vector<const char*>{"GameStart_Btn"}}}) {
            data().SetNeedShopLead(false);
            auto serial = UIExtension::OpenUIForm(ui(), form);
            ASSERT_TRUE(serial.has_value());
            Step(5);
            for (const char* button : buttons) {
                ASSERT_NE(Node(button), nullptr) << button;
                EXPECT_FALSE(Node(button)->screenRect().Overlaps(banner)) << button << " under the banner";
            }
            LeadShot("banner_" + std::to_string(static_cast<int>(form)) + "_" + std::to_string(w));
            ui().CloseUIForm(*serial);
            Step(2);
        }
    }
}

} // namespace
