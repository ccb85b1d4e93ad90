// The meta-game's forms as a player sees them on a phone, with the icon ad's card and the banner
// up: no two of a form's widgets overlap, none lies under the card or the banner, and all stay on
// the safe area. Run on a tall phone, a smaller one and a notched one, where the safe area is
// shorter than the design. With QB_META_SHOTS set to a folder the pictures are kept there.
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameSDK/SDK.QuarnAds/QuarnAdsPanel.h"
#include "Meta/MetaFixture.h"
#include "UI/PhoneScreens.h"
#include <cstdlib>
#include <optional>
#include <utility>

using namespace RunTime;

namespace {

using Phone = TestSupport::PhoneScreen;
using TestSupport::kPhones;

struct FormWidgets {
    UIFormId form;
    const char* name;
    std::vector<const char*> widgets;
    // The form the game opens it over (it keeps its hold on the card underneath).
    std::optional<UIFormId> over = std::nullopt;
    // Widgets that share a place by design: they take turns there, or one stands on the other.
    std::vector<std::pair<std::string, std::string>> sharing = {};
};
const FormWidgets kForms[] = {
    {UIFormId::MenuForm,
     "menu",
     {"Setting_Btn", "LevelLabel", "Level_Text", "NextLabel", "ProgressBack", "TargetGem", "Hero",
      "TurnTable_Btn", "Shop_Btn", "TasksTitle", "TaskSlot0", "TaskSlot1", "TaskSlot2", "GameStart_Btn"}},
    {UIFormId::ShopForm,
     "shop",
     {"GemCounter", "TicketCounter", "exit_Btn", "Title", "RoleItem0", "RoleItem1", "RoleItem2", "RoleItem3",
      "RoleItem4", "RoleItem5", "RoleItem6", "RoleItem7", "choose_Btn", "unLock_Btn"}},
    {UIFormId::TurnTablForm,
     "wheel",
     {"GemCounter", "TicketCounter", "exit_Btn", "Title", "TurnTable", "Pointer", "freeSpin_Btn"},
     UIFormId::MenuForm,
     {{"TurnTable", "Pointer"}}},
    {UIFormId::TreasureForm,
     "treasure",
     {"GemCounter", "TicketCounter", "Title", "RewardPanel", "Box0", "Box1", "Box2", "Box3", "Box4", "Box5",
      "Box6", "Box7", "Box8", "keyParent", "watchTv_Btn", "noWatchTv_Btn", "collect_btn"},
     std::nullopt,
     {{"keyParent", "watchTv_Btn"}, {"keyParent", "collect_btn"}, {"watchTv_Btn", "collect_btn"}}},
};

bool Shares(const FormWidgets& form, const std::string& a, const std::string& b) {
    for (auto& [x, y] : form.sharing)
        if ((x == a && y == b) || (x == b && y == a)) return true;
    return false;
}

// Half a pixel in from each side, so rectangles that only touch after scaling do not count.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    Engine::Rect inner(a.x + 0.5f, a.y + 0.5f, a.width - 1, a.height - 1);
    return inner.Overlaps(b);
}

// Where a widget shows on the screen: a text label by the lines it draws (its box is often taller,
// for the font's own spacing), anything else by its rectangle.
Engine::Rect Shown(Engine::RectTransform* rect) {
    Engine::Rect box = rect->screenRect();
    auto* text = rect->gameObject()->GetComponent<Engine::Text>();
    if (!text || rect->rect().width <= 0) return box;
    float s = box.width / rect->rect().width;
    Engine::Vector2 size = text->preferredSize() * s;
    int a = static_cast<int>(text->alignment()), col = a % 3, row = a / 3;
    float x = col == 0 ? box.xMin() : col == 1 ? box.center().x - size.x / 2 : box.xMax() - size.x;
    float y = row == 0 ? box.yMax() - size.y : row == 1 ? box.center().y - size.y / 2 : box.yMin();
    return {x, y, size.x, size.y};
}

class FormLayout : public MetaTest::MetaHarness {
protected:
    // Boots on the phone and waits for the icon ad's card and the banner.
    SDK::ZQuarnAds::QuarnAdsPanel* BootOn(const Phone& phone) {
        screenWidth = phone.width;
        screenHeight = phone.height;
        safeArea = phone.safeArea;
        QuietGame();
        // Null when the card or the banner does not come, so that a fault found on an earlier
        // screen does not stop the later ones.
        auto* card = app->scene().FindObjectOfType<SDK::ZQuarnAds::QuarnAdsPanel>();
        EXPECT_NE(card, nullptr);
        if (!card) return nullptr;
        if (!StepUntil([&] { return !card->ShownScreenRects().empty(); }, 900)) {
            ADD_FAILURE() << "no icon ad";
            return nullptr;
        }
        if (!StepUntilReal([&] { return !Sdk().VisibleBanners().empty(); })) {
            ADD_FAILURE() << "no banner";
            return nullptr;
        }
        data().SetNeedShopLead(false);
        data().ShowTurnTableLeadState = 0;
        return card;
    }
    Engine::Rect CardRect(SDK::ZQuarnAds::QuarnAdsPanel* card) {
        auto rects = card->ShownScreenRects();
        return rects.empty() ? Engine::Rect() : rects.front();
    }
    Engine::Rect SpotRect(Framework::UIFormLogic* form) {
        Engine::Transform* t = GUIForm::FindChild(form->transform(), "IconAdSpot");
        return t ? Engine::RectTransform::Of(t->gameObject())->screenRect() : Engine::Rect();
    }
};

void ExpectAt(const Engine::Rect& card, const Engine::Rect& spot) {
    EXPECT_NEAR(card.xMin(), spot.xMin(), 0.5f);
    EXPECT_NEAR(card.yMax(), spot.yMax(), 0.5f);
}

TEST_F(FormLayout, WidgetsKeepClearOfEachOtherTheIconAdAndTheBanner) {
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        auto* card = BootOn(phone);
        if (!card) return;
        auto banner = Sdk().VisibleBanners().front();
        Engine::Rect bannerRect((phone.width - banner->width) / 2.0f, 0, static_cast<float>(banner->width),
                                static_cast<float>(banner->height));
        Engine::Rect safe = Engine::Screen::safeArea();

        for (const FormWidgets& form : kForms) {
            SCOPED_TRACE(form.name);
            std::optional<int> under;
            if (form.over) {
                auto serial = UIExtension::OpenUIForm(ui(), *form.over);
                ASSERT_TRUE(serial.has_value());
                under = *serial;
                Step(2);
            }
            auto serial = UIExtension::OpenUIForm(ui(), form.form);
            ASSERT_TRUE(serial.has_value());
            // Long enough for the wheel to scale in.
            Step(30);
            Engine::Transform* root = ui().GetUIForm(*serial)->transform();
            std::vector<std::pair<const char*, Engine::Rect>> rects;
            for (const char* name : form.widgets) {
                Engine::Transform* t = GUIForm::FindChild(root, name);
                ASSERT_NE(t, nullptr) << name;
                rects.emplace_back(name, Shown(Engine::RectTransform::Of(t->gameObject())));
            }
            std::vector<Engine::Rect> cardRects = card->ShownScreenRects();
            for (std::size_t i = 0; i < rects.size(); ++i) {
                auto& [name, r] = rects[i];
                for (std::size_t j = i + 1; j < rects.size(); ++j)
                    if (!Shares(form, name, rects[j].first)) {
                        EXPECT_FALSE(Overlap(r, rects[j].second)) << name << " over " << rects[j].first;
                    }
                for (const Engine::Rect& c : cardRects)
                    EXPECT_FALSE(Overlap(r, c)) << "the icon ad over " << name;
                EXPECT_FALSE(Overlap(r, bannerRect)) << "the banner over " << name;
                EXPECT_TRUE(r.xMin() >= safe.xMin() - 0.5f && r.xMax() <= safe.xMax() + 0.5f &&
                            r.yMin() >= safe.yMin() - 0.5f && r.yMax() <= safe.yMax() + 0.5f)
                    << name << " off the safe area";
            }
            if (const char* dir = std::getenv("QB_META_SHOTS")) {
                auto file = std::filesystem::path(dir) /
                            (std::string("layout_") + form.name + "_" + phone.name + ".png");
                EXPECT_TRUE(Screenshot(file.string()));
            }
            ui().CloseUIForm(*serial);
            if (under) ui().CloseUIForm(*under);
            Step(2);
        }
    }
}

// The menu, the shop, the wheel and the treasure take the card to their own spot while they are
// open; the card follows the form on top and is back at its usual place (where the level's HUD
// leaves room) once they close. The wheel and the treasure ask on their own, over no menu.
TEST_F(FormLayout, TheCardSitsOnTheSpotOfTheFormsThatAskAndGoesBackWhenTheyClose) {
    auto* card = BootOn(kPhones[2]);
    if (!card) return;
    Engine::Rect home = CardRect(card);
    auto* menu = OpenNow<Framework::UIFormLogic>(UIFormId::MenuForm);
    ASSERT_NE(menu, nullptr);
    Step();
    ExpectAt(CardRect(card), SpotRect(menu));
    auto shop = UIExtension::OpenUIForm(ui(), UIFormId::ShopForm);
    ASSERT_TRUE(shop.has_value());
    Step(3);
    ExpectAt(CardRect(card), SpotRect(ui().GetUIForm(*shop)));
    ui().CloseUIForm(*shop);
    Step(2);
    ExpectAt(CardRect(card), SpotRect(menu));
    ui().CloseUIForm(menu);
    Step(2);
    EXPECT_EQ(CardRect(card), home);
    for (UIFormId id : {UIFormId::TurnTablForm, UIFormId::TreasureForm}) {
        SCOPED_TRACE(static_cast<int>(id));
        auto* form = OpenNow<Framework::UIFormLogic>(id);
        ASSERT_NE(form, nullptr);
        Step();
        ExpectAt(CardRect(card), SpotRect(form));
        ui().CloseUIForm(form);
        Step(2);
        EXPECT_EQ(CardRect(card), home);
    }
}

} // namespace
