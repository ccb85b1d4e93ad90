/*
 * Checks how sprites get their size, load from a project folder, keep their textures and reach
 * renderers built from templates. The size test parses SVG text straight from memory, while the
 * others go through a temporary project that the fixture writes to disk. The project root and the
 * sprite cache are shared by the whole process, so the fixture sets the root, empties the cache
 * before each test and puts the old root back afterwards. Failures are checked by the text of
 * their message, which must name the file at fault.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/Template.h"
#include "Engine/Render/SpriteRenderer.h"
#include "RenderFixture.h"
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

TEST(SpriteSizeTest, IntrinsicSizeComesFromTheRootElement) {
    struct Case {
        const char* svg;
        float w, h;
    };
    // The cases fix the order of sources: width and height on the root win, with or without px,
    // and the viewBox fills in what is missing. With viewBox 10 by 20 and width 30 the height
    // follows the aspect, 30 * 20 / 10 = 60. The inner rect's size and the stroke-width attribute
    // must not be taken for the root's width.
    const Case cases[] = {
        {R"(<svg width="128" height="64"><rect width="1" height="1"/></svg>)", 128, 64},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="40px" height="20.5px"></svg>)", 40, 20.5f},
        {R"(<svg viewBox="0 0 96 32"></svg>)", 96, 32},
        {R"(<svg viewBox="0,0,10,20" width="30"></svg>)", 30, 60},
        {R"(<?xml version="1.0"?><svg stroke-width="3" height="16" width="8"></svg>)", 8, 16},
    };
    for (auto& c : cases) {
        auto s = Sprite::FromBytes("case.svg", c.svg);
        ASSERT_TRUE(s) << c.svg;
        EXPECT_TRUE(s->isSvg());
        EXPECT_EQ(s->pixelSize(), Vector2(c.w, c.h)) << c.svg;
    }
    // 128 pixels come out as 4 world units, so 32 pixels make one unit.
    EXPECT_EQ(Sprite::FromBytes("x.svg", R"(<svg width="128" height="128"></svg>)")->worldSize(),
              Vector2(4, 4));
    AssetError e;
    EXPECT_FALSE(Sprite::FromBytes("bad.png", "not an image", &e));
    EXPECT_NE(e.message.find("bad.png"), std::string::npos);
}

// Gives each test a small project of its own on disk: a good SVG, a 3 by 2 PNG and a file that is
// no image.
class SpriteAssetTest : public RenderTest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("qb_sprite_" + std::to_string(::getpid()));
        fs::create_directories(root / "Assets" / "Art");
        // Overwriting lets the copy succeed when a folder of the same name was left behind by a
        // run that never reached TearDown.
        fs::copy_file(RenderTest::DataPath("halves.svg"), root / "Assets/Art/halves.svg",
                      fs::copy_options::overwrite_existing);
        // A 3x2 PNG made here.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        IMG_SavePNG(s, (root / "Assets/Art/green.png").c_str());
        SDL_FreeSurface(s);
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before a test loads it.
        std::ofstream(root / "Assets/Art/broken.png") << "garbage";
        oldRoot = Assets::ProjectRoot();
        Assets::SetProjectRoot(root.string());
        // The tests use the same relative paths under a root rebuilt each time, so a sprite cached
        // earlier could stand for a file that has since been replaced.
        Sprite::ClearCache();
    }
    void TearDown() override {
        Assets::SetProjectRoot(oldRoot);
        RenderFixture::TearDown();
        fs::remove_all(root);
    }
    fs::path root;
    std::string oldRoot;
};

TEST_F(SpriteAssetTest, LoadsSvgAndPngThroughTheAssetRootAndCachesByPath) {
    auto svg = Sprite::Load("Assets/Art/halves.svg");
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->pixelSize(), Vector2(32, 32));
    // Comparing the pointers shows that the second load returned the cached sprite and not an
    // equal copy.
    EXPECT_EQ(Sprite::Load("Assets/Art/halves.svg"), svg);
    auto png = Sprite::Load("Assets/Art/green.png");
    ASSERT_TRUE(png);
    EXPECT_FALSE(png->isSvg());
    EXPECT_EQ(png->pixelSize(), Vector2(3, 2));
    // A PNG has one texture whatever the size asked.
    SDL_Texture* t = png->TextureFor(app->renderer(), 30, 20);
    EXPECT_EQ(png->TextureFor(app->renderer(), 7, 7), t);
    EXPECT_EQ(png->cachedTextureCount(), 1);
}

TEST_F(SpriteAssetTest, BadPathsAndFilesFailWithTheirPath) {
    struct Case {
        const char* path;
        const char* message;
    };
    // Each failure must give both the path as it was asked for and its own reason. A path that
    // climbs with .. or is absolute is refused for its form, not reported as missing.
    const Case cases[] = {{"Assets/Art/missing.svg", "file not found"},
                          {"Assets/../secret.svg", ".."},
                          {"/etc/passwd", "absolute"},
                          {"Assets/Art/broken.png", "cannot read image"},
                          // Opening a FIFO for reading would wait for a writer for ever.
                          {"Assets/Art/pipe.svg", "not a regular file"},
                          {"Assets/Art/folder.png", "not a regular file"}};
    // The FIFO and the folder must exist before the loop, or both would fail as "file not found"
    // and the check for regular files would go untested.
    ASSERT_EQ(::mkfifo((root / "Assets/Art/pipe.svg").c_str(), 0600), 0);
    fs::create_directory(root / "Assets/Art/folder.png");
    for (auto& c : cases) {
        AssetError e;
        EXPECT_FALSE(Sprite::Load(c.path, &e)) << c.path;
        EXPECT_NE(e.message.find(c.path), std::string::npos) << e.message;
        EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
    // Without an error out-parameter the failure is logged.
    EXPECT_FALSE(Sprite::Load("Assets/Art/missing.svg"));
    EXPECT_TRUE(log.ContainsError("Assets/Art/missing.svg: file not found"));
}

TEST_F(SpriteAssetTest, SvgKeepsTheMostRecentlyDrawnSizes) {
    auto svg = Sprite::Load("Assets/Art/halves.svg");
    SDL_Texture* first = svg->TextureFor(app->renderer(), 10, 10);
    // With the 10 by 10 texture already made, the loop adds kMaxCachedSizes - 1 widths from 11 up,
    // which fills the cache without pushing anything out.
    for (int i = 1; i < Sprite::kMaxCachedSizes; ++i)
        svg->TextureFor(app->renderer(), 10 + i, 10);
    EXPECT_EQ(svg->cachedTextureCount(), Sprite::kMaxCachedSizes);
    // Touching the first keeps it; the next new size pushes out the least recently used (11 × 10).
    EXPECT_EQ(svg->TextureFor(app->renderer(), 10, 10), first);
    svg->TextureFor(app->renderer(), 99, 99);
    EXPECT_EQ(svg->cachedTextureCount(), Sprite::kMaxCachedSizes);
    // The same pointer after the 99 by 99 texture was added shows that drawing a size again renews
    // its place, not just its first use.
    EXPECT_EQ(svg->TextureFor(app->renderer(), 10, 10), first);
    int w = 0, h = 0;
    // The picture is 32 by 32, so 30 by 12 also shows that the texture is stretched to the request
    // and not fitted to the square.
    SDL_QueryTexture(svg->TextureFor(app->renderer(), 30, 12), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 30); // unpinned aspect: exactly the size asked
    EXPECT_EQ(h, 12);
    // A size with a zero side gives null instead of a texture.
    EXPECT_EQ(svg->TextureFor(app->renderer(), 0, 5), nullptr);
    Sprite::ReleaseTextures();
    EXPECT_EQ(svg->cachedTextureCount(), 0);
}

TEST_F(SpriteAssetTest, TemplatesBuildRenderersFromTheirFields) {
    auto tree = nlohmann::json::parse(R"({
        "name": "Crate", "position": [1, 2, 0],
        "components": [ { "type": "SortingGroup", "sortingOrder": 2 } ],
        "children": [ { "name": "Front Face",
                        "components": [ { "type": "SpriteRenderer", "sprite": "Assets/Art/halves.svg",
                                          "color": "#FFFFFF80", "sortingOrder": 1 } ] } ] })");
    GameObject* go = Template::Instantiate(tree, "Assets/crate.prefab", nullptr);
    ASSERT_TRUE(go);
    auto* sr = go->transform()->Find("Front Face")->gameObject()->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(sr);
    // The template's path goes through the same cache as Sprite::Load, so the two pointers are
    // equal.
    EXPECT_EQ(sr->sprite(), Sprite::Load("Assets/Art/halves.svg"));
    EXPECT_EQ(go->GetComponent<SortingGroup>()->sortingOrder(), 2);
    // A bad field fails the instantiation with the asset, the component and the field.
    auto bad = nlohmann::json::parse(
        R"({"name": "X", "components": [ { "type": "SpriteRenderer", "flipX": "yes" } ]})");
    AssetError e;
    // The string "yes" must not pass for a boolean: the whole object is refused, not built with a
    // default flipX.
    EXPECT_FALSE(Template::Instantiate(bad, "Assets/x.prefab", nullptr, &e));
    EXPECT_NE(e.message.find("Assets/x.prefab"), std::string::npos) << e.message;
    EXPECT_NE(e.message.find("flipX"), std::string::npos) << e.message;
}

} // namespace
