/*
 * Checks how a UI panel is fitted around screen cut-outs and an ad banner. The first two tests run
 * the arithmetic alone: BannerInsets turns a banner fraction into insets, and Compute turns those
 * and the safe area into anchors and offsets. The scene test runs the component on a real canvas,
 * where the panel and its views shrink while full-screen children keep covering the screen.
 * Settings supply the banner's edge, so the scene fixture installs them first.
 */
#include "GameSDK/SDK.Runtime/PanelSizeFitter.h"
#include "../../Engine/UI/UITestSupport.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Engine::Rect;
using Engine::Vector2;
using Fitter = SDK::Runtime::PanelSizeFitter;

// The anchors say where the usable area lies as fractions of the screen; the offsets are the
// distances that lead from its edges back to the full screen. A bottom banner of 0.1 on 1920
// pixels gives an anchor of 0.1 and an offset of -192.
TEST(PanelSizeFitter, UsableAreaIsTheSafeAreaShrunkForTheBanner) {
    const Vector2 screen(1080, 1920);
    struct Case {
        const char* name;
        Rect safe;
        float banner; // fraction of the content height
        SDK::Core::AdPosition position;
        Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    const auto Bottom = SDK::Core::AdPosition::Bottom;
    const auto Top = SDK::Core::AdPosition::Top;
    // Banner and notch on the same edge do not add up; the larger inset wins. A 300-pixel notch
    // beats the 192-pixel banner, giving 300 / 1920 = 0.15625. At the top the notch takes 1920 -
    // 1800 = 120 pixels, so the banner wins and the anchor is 1 - 0.1 = 0.9. The side cut-outs
    // leave 60 pixels on the left and 1080 - 1020 = 60 on the right.
    const Case cases[] = {
        {"no banner, no notch", {0, 0, 1080, 1920}, 0, Bottom, {0, 0}, {1, 1}, {0, 0}, {0, 0}},
        {"bottom banner of 0.1", {0, 0, 1080, 1920}, 0.1f, Bottom, {0, 0.1f}, {1, 1}, {0, -192}, {0, 0}},
        {"a notch taller than the banner",
         {0, 300, 1080, 1620},
         0.1f,
         Bottom,
         {0, 0.15625f},
         {1, 1},
         {0, -300},
         {0, 0}},
        {"top banner under a notch", {0, 0, 1080, 1800}, 0.1f, Top, {0, 0}, {1, 0.9f}, {0, 0}, {0, 192}},
        {"side cut-outs",
         {60, 0, 960, 1920},
         0,
         Bottom,
         {60 / 1080.0f, 0},
         {1020 / 1080.0f, 1},
         {-60, 0},
         {60, 0}},
        {"not a number is no banner",
         {0, 0, 1080, 1920},
         std::numeric_limits<float>::quiet_NaN(),
         Bottom,
         {0, 0},
         {1, 1},
         {0, 0},
         {0, 0}},
        {"infinite is no banner",
         {0, 0, 1080, 1920},
         std::numeric_limits<float>::infinity(),
         Top,
         {0, 0},
         {1, 1},
         {0, 0},
         {0, 0}},
    };
    for (const auto& c : cases) {
        Fitter::Input in;
        in.safeArea = c.safe;
        in.screen = screen;
        in.scaleFactor = 1;
        in.canvas = screen;
        // Fills in addPixel and subPixel, which Compute reads, so it has to run first. The
        // fraction is taken of the canvas height, not of the safe area.
        Fitter::BannerInsets(c.banner, in.canvas.y, c.position, in.addPixel, in.subPixel);
        auto f = Fitter::Compute(in);
        // The finite check matters for the last two rows, where NaN or infinity must not leak from
        // the banner into the layout.
        auto near = [&](Vector2 got, Vector2 want, const char* what) {
            EXPECT_NEAR(got.x, want.x, 1e-3f) << c.name << " " << what;
            EXPECT_NEAR(got.y, want.y, 1e-3f) << c.name << " " << what;
            EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.y)) << c.name << " " << what;
        };
        near(f.anchorMin, c.anchorMin, "anchorMin");
        near(f.anchorMax, c.anchorMax, "anchorMax");
        near(f.offsetMin, c.offsetMin, "offsetMin");
        near(f.offsetMax, c.offsetMax, "offsetMax");
    }
}

TEST(PanelSizeFitter, InsetsFollowTheCanvasScaleAndPicturesCoverTheScreen) {
    // A 720-unit-wide canvas on a 1080-pixel screen: 1.5 pixels a unit.
    Fitter::Input in;
    in.safeArea = {0, 0, 1080, 1920};
    in.screen = {1080, 1920};
    in.scaleFactor = 1.5f;
    in.canvas = {720, 1280};
    // Insets are in canvas units: 0.1 of 1280 is 128 units, which at 1.5 pixels a unit is 192
    // pixels, again a tenth of the 1920-pixel screen. The anchor therefore stays 0.1 while the
    // offset is -128.
    Fitter::BannerInsets(0.1f, in.canvas.y, SDK::Core::AdPosition::Bottom, in.addPixel, in.subPixel);
    EXPECT_FLOAT_EQ(in.addPixel.y, 128);
    auto f = Fitter::Compute(in);
    EXPECT_NEAR(f.anchorMin.y, 0.1f, 1e-5f);
    EXPECT_NEAR(f.offsetMin.y, -128, 1e-3f);
    // Wider than the screen: a screen width each way; taller: a screen height.
    EXPECT_EQ(Fitter::PictureExtra({2000, 1000}, {1080, 1920}), Vector2(1080, 0));
    // The shape decides, not the size: 1000 by 2000 has a ratio of 0.5, below the screen's 0.5625,
    // so the extra goes to the height.
    EXPECT_EQ(Fitter::PictureExtra({1000, 2000}, {1080, 1920}), Vector2(0, 1920));
}

namespace {
// A panel on the canvas with two stretched children, one registered as a view and one as a full.
// The scene owns the objects; the pointers here are only borrowed.
class PanelSizeFitterScene : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The fitter takes the banner's edge from the global settings, so they must exist before
        // it runs.
        SDK::Core::SDKSettings::SetInstance(std::make_unique<SDK::Core::SDKSettings>());
        auto* panelRect = Engine::RectTransform::Create(scene(), "Panel", canvas->transform());
        view = Engine::RectTransform::Create(scene(), "Back", panelRect->transform());
        full = Engine::RectTransform::Create(scene(), "Shade", panelRect->transform());
        view->Stretch();
        full->Stretch();
        fitter = panelRect->gameObject()->AddComponent<Fitter>();
        fitter->AddView(view);
        fitter->AddFull(full);
        panel = panelRect;
        Step(3); // started, waited its frame and fitted once without an ad adapter
    }
    void TearDown() override {
        SDK::Core::SDKSettings::SetInstance(nullptr);
        UIFixture::TearDown();
    }
    Engine::RectTransform *panel = nullptr, *view = nullptr, *full = nullptr;
    Fitter* fitter = nullptr;
};
} // namespace

TEST_F(PanelSizeFitterScene, ViewsStopAtTheBannerAndFullsReachBehindIt) {
    EXPECT_EQ(panel->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(panel->anchorMax(), Vector2(1, 1));
    // No position has been set yet, so this also shows that the default is the bottom edge.
    fitter->OnBannerHeight(0.1f); // 72 of the 720 screen pixels
    // Screen rectangles follow the new anchors only once the tree is laid out, so this comes
    // before the checks.
    Engine::RectTransform::LayoutTree(canvas->transform());
    EXPECT_NEAR(panel->screenRect().y, 72, 0.5f);
    EXPECT_NEAR(view->screenRect().y, 72, 0.5f);
    EXPECT_NEAR(view->screenRect().y + view->screenRect().height, 720, 0.5f);
    // The full is a child of the shrunken panel; its offset of -72 cancels the panel's inset and
    // takes it back to the screen's edge.
    EXPECT_NEAR(full->screenRect().y, 0, 0.5f);
    EXPECT_NEAR(full->screenRect().height, 720, 0.5f);

    SDK::Core::SDKSettings::Instance()->bannerViewPosition = SDK::Core::AdPosition::Top;
    // The height is unchanged, but the call fits again with the position now in the settings: 720
    // - 72 = 648 for the upper edge.
    fitter->OnBannerHeight(0.1f);
    Engine::RectTransform::LayoutTree(canvas->transform());
    // The bottom inset stays from before; the top one now leaves the banner room too.
    EXPECT_NEAR(panel->screenRect().y + panel->screenRect().height, 648, 0.5f);
    EXPECT_NEAR(view->screenRect().y + view->screenRect().height, 648, 0.5f);
    EXPECT_NEAR(full->screenRect().y + full->screenRect().height, 720, 0.5f);
}
