/*
 * Checks how UI rectangles turn into screen pixels. The fixture's canvas runs at scale 0.5, so a
 * test gives anchors, sizes and offsets in canvas units, reads the rectangle back in pixels and
 * compares within a small tolerance. The cases go from the canvas scale to the root rectangle,
 * then to children under a panel and to changes of the parent, the transform or the safe area. The
 * last test reaches one of the same layouts through a JSON template. Vertical positions grow
 * upwards from the bottom edge of the screen.
 */
#include "Engine/Assets/Template.h"
#include "Engine/UI/SafeArea.h"
#include "UITestSupport.h"
#include <nlohmann/json.hpp>

using namespace Engine;
using UITest::UIFixture;

namespace {
class RectTransformTest : public UIFixture {};

::testing::AssertionResult Near(Vector2 a, Vector2 b) {
    // Float layout sums seldom come out exact, so points closer than 0.001 count as equal. A
    // failure carries both points, so the report shows them instead of a bare false.
    if (Vector2::Distance(a, b) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}
} // namespace

// The two ratios blend as a geometric mean. For 1080x1920 they are 1.5 and 1.3333: match 0 gives
// the width ratio, match 1 the height ratio, and 0.5 gives sqrt(1.5 * 1.3333) = 1.41421. A plain
// average, 1.41667, would miss the tolerance. A screen of zero size gives 1.
TEST(CanvasScale, MatchBlendsWidthAndHeightRatios) {
    struct Case {
        Vector2 screen;
        float match, scale;
    } cases[] = {
        {{360, 720}, 0.5f, 0.5f},   {{720, 1440}, 0.5f, 1.0f},        {{1080, 1920}, 0.5f, 1.4142135f},
        {{1080, 1920}, 0.0f, 1.5f}, {{1080, 1920}, 1.0f, 1.3333333f}, {{0, 0}, 0.5f, 1.0f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, Canvas::kReferenceResolution, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInReferenceUnits) {
    auto* rt = canvas->rectTransform();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // rect() is in canvas units and screenRect() in pixels: 720 * 0.5 = 360 and 1440 * 0.5 = 720.
    EXPECT_TRUE(Near(rt->rect().size(), {720, 1440}));
    Rect screen = rt->screenRect();
    EXPECT_TRUE(Near(screen.min(), {0, 0}));
    EXPECT_TRUE(Near(screen.max(), {360, 720}));
}

TEST_F(RectTransformTest, LayoutTable) {
    // Children of a full-screen panel (720 × 1440 units = 360 × 720 pixels).
    auto* panel = RectTransform::Create(scene(), "Panel", canvas->transform());
    // Anchors are fractions of the parent, so the panel must fill the canvas for the expected
    // numbers to hold.
    panel->Stretch();
    // A case is driven by anchored and size or, with useOffsets, by the two offsets; the pair not
    // in use is left empty and not applied. rectSize is in units, screenMin and screenMax are in
    // pixels.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, size;
        bool useOffsets;
        Vector2 offsetMin, offsetMax;
        Vector2 rectSize, screenMin, screenMax;
    } cases[] = {
        {"point centre",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         false,
         {},
         {},
         {100, 50},
         {155, 347.5f},
         {205, 372.5f}},
        {"point bottom left",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         false,
         {},
         {},
         {100, 50},
         {5, 10},
         {55, 35}},
        {"stretch with offsets",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {},
         {},
         true,
         {10, 20},
         {-30, -40},
         {680, 1380},
         {5, 10},
         {345, 700}},
        {"top strip",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, -10},
         {0, 100},
         false,
         {},
         {},
         {720, 100},
         {0, 665},
         {360, 715}},
        {"top right pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-20, -20},
         {100, 100},
         false,
         {},
         {},
         {100, 100},
         {300, 660},
         {350, 710}},
        {"pivot off centre",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {40, 40},
         false,
         {},
         {},
         {40, 40},
         {180, 340},
         {200, 360}},
    };
    // Two cases traced. Stretch with offsets: 720 - 10 - 30 = 680 wide, left edge 10 * 0.5 = 5 px,
    // right edge (720 - 30) * 0.5 = 345 px. Top strip: the pivot sits on the top edge, 10 units
    // below 1440, so the top is 1430 * 0.5 = 715 px and the bottom 1330 * 0.5 = 665 px.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = RectTransform::Create(scene(), c.name, panel->transform());
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        if (c.useOffsets) {
            rt->SetOffsetMin(c.offsetMin);
            rt->SetOffsetMax(c.offsetMax);
            // Read back after both setters, so a SetOffsetMax that disturbed the lower corner
            // would show here.
            EXPECT_TRUE(Near(rt->offsetMin(), c.offsetMin));
            EXPECT_TRUE(Near(rt->offsetMax(), c.offsetMax));
        } else {
            rt->SetSizeDelta(c.size);
            rt->SetAnchoredPosition(c.anchored);
        }
        EXPECT_TRUE(Near(rt->rect().size(), c.rectSize));
        Rect s = rt->screenRect();
        EXPECT_TRUE(Near(s.min(), c.screenMin));
        EXPECT_TRUE(Near(s.max(), c.screenMax));
        // The Transform agrees: its world position is the pivot on screen.
        Vector2 pivotPx = c.screenMin + Vector2((c.screenMax.x - c.screenMin.x) * c.pivot.x,
                                                (c.screenMax.y - c.screenMin.y) * c.pivot.y);
        // For the top strip, pivot (.5, 1) gives (180, 715).
        EXPECT_TRUE(Near(rt->transform()->position(), pivotPx));
    }
}

TEST_F(RectTransformTest, ParentResizeMovesAnchoredChildrenAndDirectMovesAreKept) {
    auto* panel = UIFixture::Node("Panel", {360, 720}, {400, 400});
    auto* corner = RectTransform::Create(scene(), "Corner", panel->transform());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetSizeDelta({20, 20});
    corner->SetAnchoredPosition({-10, -10});
    // The panel's right edge is at 360 + 200 and its top at 720 + 200; the corner hangs 10 units
    // inside both.
    EXPECT_TRUE(Near(corner->transform()->position(), Px({360 + 190, 720 + 190})));
    panel->SetSizeDelta({600, 400}); // grows sideways: the corner follows the right edge
    EXPECT_TRUE(Near(corner->transform()->position(), Px({360 + 290, 720 + 190})));
    EXPECT_TRUE(Near(corner->anchoredPosition(), {-10, -10}));

    // A fly-in sets the world position; the rectangle takes it over.
    corner->transform()->SetPosition(Vector3(Px({360, 720})));
    // The panel now spans 600 x 400, so its top right is at (660, 920), and the new position (360,
    // 720) lies (-300, -200) from there.
    EXPECT_TRUE(Near(corner->anchoredPosition(), {-300, -200}));
    panel->SetSizeDelta({400, 400});
    // The right edge is back at 560 and the stored -300 is kept, so x becomes 260.
    EXPECT_TRUE(Near(corner->transform()->position(), Px({260, 720})));

    // Rotation and scale count for hit tests.
    auto* bar = UIFixture::Node("Bar", {360, 720}, {200, 20});
    EXPECT_TRUE(bar->ContainsScreenPoint(Px({450, 720})));
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    // Turned upright, the bar reaches only 10 units to each side, so a point 90 units to the right
    // misses while one 90 units above the centre hits.
    EXPECT_FALSE(bar->ContainsScreenPoint(Px({450, 720})));
    EXPECT_TRUE(bar->ContainsScreenPoint(Px({360, 810})));
    bar->transform()->SetLocalScale({0, 0, 1});
    // Scaled to nothing, the bar has no area, so even its own centre is no hit.
    EXPECT_FALSE(bar->ContainsScreenPoint(Px({360, 720})));
}

TEST_F(RectTransformTest, SafeAreaFitsAndRefitsWhenItChanges) {
    auto* panel = RectTransform::Create(scene(), "Safe", canvas->transform());
    panel->gameObject()->AddComponent<SafeArea>();
    Step();
    EXPECT_TRUE(Near(panel->screenRect().min(), {0, 0}));
    EXPECT_TRUE(Near(panel->screenRect().max(), {360, 720}));
    Screen::SetSafeArea(Rect(0, 40, 360, 640)); // notch 40 px at the top and bottom
    Step();
    EXPECT_TRUE(Near(panel->screenRect().min(), {0, 40}));
    EXPECT_TRUE(Near(panel->screenRect().max(), {360, 680}));
    // The fit goes into the anchors as fractions of the screen, 40 / 720 = 0.0556, and the offset
    // stays at zero.
    EXPECT_TRUE(Near(panel->anchorMin(), {0, 40.0f / 720}));
    EXPECT_TRUE(Near(panel->offsetMin(), {0, 0}));
    Screen::SetSafeArea(Rect(-10, -10, 1000, 1000)); // cut to the screen
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 360, 720));
    EXPECT_EQ(Screen::ParseSafeArea("0,40,360,640"), Rect(0, 40, 360, 640));
    // Text with three numbers, or with a negative width, gives no area.
    EXPECT_FALSE(Screen::ParseSafeArea("0,40,360"));
    EXPECT_FALSE(Screen::ParseSafeArea("0,40,-1,640"));
}

TEST_F(RectTransformTest, TemplatesSetFieldsAndNameBadOnes) {
    // Called before Instantiate, which meets the component types only as strings.
    UI::RegisterComponents();
    nlohmann::json tree = {
        {"name", "Form"},
        {"components",
         {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}},
        {"children",
         {{{"name", "Bar"},
           {"components",
            {{{"type", "RectTransform"},
              {"anchorMin", {0, 1}},
              {"anchorMax", {1, 1}},
              {"pivot", {0.5, 1}},
              {"sizeDelta", {0, 100}},
              {"anchoredPosition", {0, -10}}},
             {{"type", "Image"}, {"color", "#FF000080"}}}}}}}};
    tree["children"].push_back({{"name", "Ring"},
                                {"components",
                                 {{{"type", "RectTransform"}, {"sizeDelta", {50, 50}}},
                                  {{"type", "Image"},
                                   {"imageType", "Filled"},
                                   {"fillMethod", "Radial360"},
                                   {"fillAmount", 0.25}}}}});
    AssetError err;
    GameObject* form = Template::Instantiate(tree, "Assets/Test/Form.prefab", canvas->transform(), &err);
    ASSERT_NE(form, nullptr) << err.message;
    auto* bar = RectTransform::Of(form->transform()->Find("Bar")->gameObject());
    Rect s = bar->screenRect();
    // The same strip as in LayoutTable, so the template must lead to the same pixels.
    EXPECT_TRUE(Near(s.min(), {0, 665}));
    EXPECT_TRUE(Near(s.max(), {360, 715}));
    auto* image = bar->GetComponent<Image>();
    // The last two hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(image->color().a, 128 / 255.0f, 1e-6f);
    auto* ring = form->transform()->Find("Ring")->GetComponent<Image>();
    EXPECT_EQ(ring->type(), Image::Type::Filled);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.25f);

    nlohmann::json bad = {{"name", "Bad"}, {"components", {{{"type", "RectTransform"}, {"pivot", {0.5}}}}}};
    // The pivot lacks its second number. The result is null, and the message must name both the
    // asset path and the component's field, so that an author can find the bad value.
    EXPECT_EQ(Template::Instantiate(bad, "Assets/Test/Bad.prefab", canvas->transform(), &err), nullptr);
    EXPECT_NE(err.message.find("Assets/Test/Bad.prefab"), std::string::npos) << err.message;
    EXPECT_NE(err.message.find("RectTransform.pivot"), std::string::npos) << err.message;
}
