// Frames compared with reference screenshots kept under data/: how sprites (plain, turned,
// mirrored, tinted), lines, view cones, rings, text and the ad overlay look must not move when
// the way they are drawn changes. A channel may differ by one level (rounding); a larger
// difference is allowed only where an edge moved by at most a pixel (the value lies within what the
// reference has around that pixel), as turned images and triangle edges may round to the
// neighbouring pixel, and on few pixels.
// QB_WRITE_RENDER_REFERENCE=1 writes the references from the current drawing instead.
#include "Engine/Render/GeometryRenderer.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "GameSDK/Ads/AdsFixture.h"
#include "RenderFixture.h"
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Comparison {
    int width = 0, height = 0;
    int exact = 0, rounding = 0, edge = 0, other = 0;
    std::string Summary() const {
        return std::to_string(exact) + " exact, " + std::to_string(rounding) + " within one level, " +
               std::to_string(edge) + " at edges, " + std::to_string(other) + " elsewhere";
    }
};

int Channel(Uint32 v, int shift) {
    return static_cast<int>((v >> shift) & 255);
}

int MaxDiff(Uint32 a, Uint32 b) {
    int d = 0;
    for (int s : {0, 8, 16})
        d = std::max(d, std::abs(Channel(a, s) - Channel(b, s)));
    return d;
}

// Compares the frame (ARGB, origin top left) with the reference PNG, or writes it when asked.
Comparison CompareWithReference(const std::vector<Uint32>& frame, int w, int h, const std::string& name) {
    std::string path = RenderTest::DataPath(name);
    if (std::getenv("QB_WRITE_RENDER_REFERENCE")) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(frame.data()), w, h, 32,
                                                            w * 4, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }
    Comparison c;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        ADD_FAILURE() << "no reference " << path;
        return c;
    }
    SDL_Surface* ref = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    c.width = ref->w;
    c.height = ref->h;
    if (ref->w != w || ref->h != h) {
        ADD_FAILURE() << name << " is " << ref->w << "x" << ref->h;
        SDL_FreeSurface(ref);
        return c;
    }
    auto refAt = [&](int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const char*>(ref->pixels) + y * ref->pitch)[x];
    };
    // Where the frame moved: grey for a level of rounding, yellow at edges, red elsewhere.
    std::vector<Uint32> marks(frame.size(), 0xff000000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint32 r = refAt(x, y), f = frame[static_cast<std::size_t>(y * w + x)];
            Uint32& mark = marks[static_cast<std::size_t>(y * w + x)];
            int d = MaxDiff(r, f);
            if (d == 0) {
                ++c.exact;
                continue;
            }
            if (d <= 1) {
                ++c.rounding;
                mark = 0xff606060;
                continue;
            }
            // At an edge that moved by at most a pixel, each channel stays within what the
            // reference has around that pixel.
            bool edge = true;
            for (int sh : {0, 8, 16}) {
                int lo = 255, hi = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        int v = Channel(refAt(nx, ny), sh);
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                int v = Channel(f, sh);
                edge = edge && v >= lo - 1 && v <= hi + 1;
            }
            ++(edge ? c.edge : c.other);
            mark = edge ? 0xffffff00 : 0xffff0000;
        }
    SDL_FreeSurface(ref);
    if (c.edge + c.other > 0) {
        // Kept for a look when the frame moved.
        auto out = std::filesystem::temp_directory_path() / ("actual_" + name);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(frame.data()), w, h, 32,
                                                            w * 4, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(s, out.string().c_str());
        SDL_FreeSurface(s);
        out = std::filesystem::temp_directory_path() / ("diff_" + name);
        s = SDL_CreateRGBSurfaceWithFormatFrom(marks.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(s, out.string().c_str());
        SDL_FreeSurface(s);
    }
    return c;
}

class ReferenceFrameTest : public RenderTest::RenderFixture {
protected:
    SpriteRenderer* AddSprite(Vector3 pos, const char* svg, float scale, float degrees, int order = 2) {
        auto* go = scene().CreateGameObject(svg);
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale({scale, scale, 1});
        go->transform()->SetEulerAngles({0, 0, degrees});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(RenderTest::TestSprite(svg));
        sr->SetSortingOrder(order);
        return sr;
    }
    Comparison Render(const std::string& name) {
        Step();
        ReadBack();
        return CompareWithReference(frame, app->screenWidth(), app->screenHeight(), name);
    }
};

TEST_F(ReferenceFrameTest, SpritesLinesConesAndRingsLookAsBefore) {
    camera->SetBackgroundColor(Color(0.12f, 0.14f, 0.18f));
    camera->SetDistance(34);
    // Opaque floor tiles, one of them tinted see-through.
    for (int i = -3; i <= 3; ++i) {
        auto* tile = AddSprite({i * 2.0f, -11, 0}, "square.svg", 2, 0, 0);
        tile->SetColor(i == 0 ? Color(0.5f, 0.8f, 0.5f, 0.5f) : Color(0.35f, 0.4f, 0.45f));
    }
    // Turned, mirrored and tinted images at angles that do and do not fall on quarter turns.
    const float angles[] = {0, 17, 45, 90, 133, 180, 200, 270, 301, 359.6f};
    for (int i = 0; i < 10; ++i) {
        float x = -6 + 3.0f * static_cast<float>(i % 5), y = 7 - 4.0f * static_cast<float>(i / 5);
        auto* a = AddSprite({x, y, 0}, "arrow.svg", 2, angles[i]);
        a->SetFlipX(i % 3 == 1);
        a->SetFlipY(i % 4 == 2);
        if (i % 5 == 3) a->SetColor(Color(1, 1, 1, 0.6f));
        auto* h = AddSprite({x, y - 2, 0}, "halves.svg", 1.5f, angles[(i + 3) % 10]);
        if (i == 7) h->transform()->SetLocalScale({-1.5f, 1.5f, 1});
        if (i == 4) h->SetColor(Color(0.6f, 1, 0.6f, 0.8f));
    }
    auto* disc = AddSprite({5, -7, 0}, "disc.svg", 3, 30);
    disc->SetColor(Color(0.9f, 0.3f, 0.3f));
    // A path line, two view cones (one of them crossing the frame's edge), a ring and a label.
    auto* line = scene().CreateGameObject("path")->AddComponent<LineRenderer>();
    line->SetPositions({{-6, -4, 0}, {-3, -1, 0}, {0, -2, 0}, {3, 2, 0}});
    line->SetWidth(0.52f);
    line->SetStartColor(Color(1, 1, 1, 0.3f));
    line->SetEndColor(Color(1, 1, 1, 0.9f));
    line->SetSortingOrder(3);
    for (int i = 0; i < 2; ++i) {
        auto* cone = scene().CreateGameObject("cone");
        cone->transform()->SetPosition({i ? 7.0f : -2.0f, i ? 10.0f : -6.0f, 0});
        cone->transform()->SetEulerAngles({0, 0, i ? 20.0f : -90.0f});
        auto* geo = cone->AddComponent<GeometryRenderer>();
        std::vector<Vector2> rim;
        for (int k = 0; k <= 30; ++k) {
            float a = (-30 + 2.0f * k) * Mathf::Deg2Rad;
            float r = 5.0f + 0.7f * Mathf::Sin(k * 0.9f);
            rim.push_back({r * Mathf::Cos(a), r * Mathf::Sin(a)});
        }
        geo->SetMesh(GeometryMesh::Fan({0, 0}, rim, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0.1f)));
        geo->SetColor(Color(1, 0.2f, 0.2f, 1));
        geo->SetSortingOrder(1);
    }
    auto* ring = scene().CreateGameObject("ring");
    ring->transform()->SetPosition({4, 12, 0});
    ring->AddComponent<GeometryRenderer>()->SetMesh(
        GeometryMesh::Ring({0, 0}, 1.1f, 1.5f, 90, -360 * 0.7f, 48, Color(1, 0.85f, 0.2f, 0.8f)));
    auto* label = scene().CreateGameObject("label");
    label->transform()->SetPosition({0, 14, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->SetText("Quietblade");
    text->SetSize(1.6f);
    text->SetColor(Color(1, 1, 1, 0.9f));
    text->SetSortingOrder(10);

    Comparison c = Render("reference_world.png");
    int total = c.width * c.height;
    EXPECT_EQ(c.other, 0) << c.Summary();
    EXPECT_LE(c.edge, total / 100) << c.Summary();
    RecordProperty("comparison", c.Summary());
    std::cout << "world frame: " << c.Summary() << "\n";
}

class ReferenceOverlayTest : public AdsTests::AdsFixture {};

TEST_F(ReferenceOverlayTest, TheAdOverlayLooksAsBefore) {
    // A coloured world under the overlay, so that the dim shows.
    RenderPass::Install(*app);
    auto* camObj = scene().CreateGameObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetDistance(20);
    cam->SetBackgroundColor(Color(0.3f, 0.6f, 0.9f));
    auto* go = scene().CreateGameObject("square");
    go->transform()->SetLocalScale({6, 6, 1});
    go->AddComponent<SpriteRenderer>()->SetSprite(RenderTest::TestSprite("square.svg"));
    // The banner's arrival races the overlay's; leave it out so the frame is always the same.
    Sdk().SetLoadOutcome(AdsTests::StandInAdKind::Banner, AdsTests::AdLoadOutcome::NoFill);
    StartAds();
    ASSERT_TRUE(StepUntil([&] { return Sdk().OverlayShown(); }, 120));
    Step();
    int w = app->screenWidth(), h = app->screenHeight();
    std::vector<Uint32> frame(static_cast<std::size_t>(w * h));
    ASSERT_EQ(SDL_RenderReadPixels(app->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), w * 4),
              0);
    Comparison c = CompareWithReference(frame, w, h, "reference_overlay.png");
    EXPECT_EQ(c.other + c.edge, 0) << c.Summary();
    std::cout << "overlay frame: " << c.Summary() << "\n";
    Sdk().CloseShownAd();
}

} // namespace
