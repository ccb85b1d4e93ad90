#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"
#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>

using namespace Engine;
using UITest::UIFixture;

namespace {
class UIScreenshotTest : public UIFixture {
protected:
    // Colour of the last frame at a point of the root canvas (UI units).
    SDL_Color PixelAt(Vector2 ui) {
        Vector2 p = Px(ui);
        SDL_Rect r{static_cast<int>(p.x), app->screenHeight() - 1 - static_cast<int>(p.y), 1, 1};
        Uint32 v = 0;
        SDL_RenderReadPixels(app->renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &v, 4);
        return SDL_Color{Uint8(v >> 16), Uint8(v >> 8), Uint8(v), Uint8(v >> 24)};
    }
    Text* Label(const std::string& name, const std::string& text, Vector2 centre, Vector2 size, int fontSize,
                Transform* parent = nullptr) {
        auto* t = Node(name, centre, size, parent)->gameObject()->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetAlignment(TextAnchor::MiddleCenter);
        return t;
    }
};
} // namespace

TEST_F(UIScreenshotTest, SmallFormDrawsTextImagesAndFills) {
    auto* back = Box("Background", {360, 720}, {720, 1440});
    back->SetColor(Color(0.10f, 0.12f, 0.20f));
    Label("Title", "Quietblade", {360, 1300}, {680, 120}, 72)->SetColor(Color::white());

    auto* card = Box("Card", {360, 1000}, {400, 200});
    card->SetColor(Color(0.95f, 0.55f, 0.15f));
    card->transform()->SetLocalEulerAngles({0, 0, 8});
    Label("CardText", "Tap to start, a longer caption that wraps", {200, 100}, {360, 160}, 36,
          card->transform())
        ->SetColor(Color(0.1f, 0.1f, 0.1f));

    // Count-down ring: 30% from the top, clockwise.
    auto* ringBack = Box("RingBack", {200, 560}, {260, 260});
    ringBack->SetColor(Color(0.25f, 0.25f, 0.3f));
    auto* ring = Box("Ring", {130, 130}, {260, 260}, ringBack->transform());
    ring->SetColor(Color(0.2f, 0.85f, 0.35f));
    ring->SetType(Image::Type::Filled);
    ring->SetFillMethod(Image::FillMethod::Radial360);
    ring->SetFillOrigin(Image::Top);
    ring->SetFillAmount(0.3f);

    // Progress bar: 60% from the left, half transparent through its group.
    auto* barBack = Box("BarBack", {520, 560}, {300, 60});
    barBack->SetColor(Color(0.3f, 0.3f, 0.3f));
    auto* bar = Box("Bar", {150, 30}, {300, 60}, barBack->transform());
    bar->SetColor(Color(0.9f, 0.15f, 0.15f));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.6f);

    // A 2:1 sprite kept at its aspect in a square: a band across the middle.
    auto* badge = Box("Badge", {600, 250}, {160, 160});
    badge->SetSprite(
        Sprite::FromBytes("badge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">
        <rect width="100" height="50" rx="10" fill="#3060ff"/><circle cx="50" cy="25" r="18" fill="#ffd000"/></svg>)"));
    ASSERT_NE(badge->sprite(), nullptr);
    badge->SetPreserveAspect(true);

    auto* fade = Box("Faded", {300, 250}, {300, 100});
    fade->SetColor(Color::white());
    fade->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    Step();
    auto path = std::filesystem::path(::testing::TempDir()) / "ui_small_form.png";
    ASSERT_TRUE(app->SaveScreenshot(path.string()));
    std::printf("UI screenshot: %s\n", path.c_str());

    auto green = [](SDL_Color c) { return c.g > 150 && c.r < 120; };
    auto red = [](SDL_Color c) { return c.r > 150 && c.g < 80; };
    EXPECT_TRUE(green(PixelAt({200 + 60, 560 + 60})));  // up-right of the centre: inside the sweep
    EXPECT_TRUE(green(PixelAt({200 + 100, 560 - 10}))); // just past three o'clock (30% is 108 degrees)
    EXPECT_FALSE(green(PixelAt({200 - 60, 560 + 60}))); // up-left: not reached
    EXPECT_FALSE(green(PixelAt({200, 560 - 100})));     // bottom
    EXPECT_TRUE(red(PixelAt({370 + 60, 560})));         // 20% along the bar
    EXPECT_FALSE(red(PixelAt({370 + 240, 560})));       // 80% along
    SDL_Color half = PixelAt({300, 250});
    EXPECT_NEAR(half.r, (255 + 26) / 2, 6); // white at half alpha over the background
    SDL_Color badgeCentre = PixelAt({600, 250}), badgeTop = PixelAt({600, 320});
    EXPECT_GT(badgeCentre.r, 200); // the yellow disc
    EXPECT_LT(badgeTop.b, 80);     // above the kept-aspect band: background only
}
