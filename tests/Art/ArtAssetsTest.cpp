// The shipped sprites and sounds: every file the content names exists and loads, the checked-in
// files are what the generators make, and the sounds keep their format, loudness and seamless loops.
#include "tools/art/lib/ArtCatalog.h"
#include "tools/art/lib/Generate.h"
#include "tools/art/lib/Manifest.h"
#include "tools/sound/lib/SoundCatalog.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>

using namespace Tools;

namespace {

std::string Root() {
    return QB_SOURCE_DIR;
}
std::string ManifestPath() {
    return Root() + "/Assets/GameMain/ArtManifest.txt";
}

// Empty when the file loads; otherwise what went wrong, with the path.
std::string LoadProblem(const std::string& assetPath) {
    const std::string full = Root() + "/" + assetPath;
    if (!std::filesystem::exists(full)) return assetPath + ": missing";
    if (Art::IsSpritePath(assetPath)) {
        SDL_Surface* s = IMG_Load(full.c_str());
        if (!s) return assetPath + ": unreadable image (" + IMG_GetError() + ")";
        bool empty = s->w <= 0 || s->h <= 0;
        SDL_FreeSurface(s);
        return empty ? assetPath + ": image has no pixels" : "";
    }
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(full.c_str(), &spec, &buf, &len))
        return assetPath + ": unreadable sound (" + SDL_GetError() + ")";
    SDL_FreeWAV(buf);
    if (spec.format != AUDIO_S16LSB || spec.channels != 1 || spec.freq != 44100)
        return assetPath + ": not 16-bit mono 44.1 kHz";
    return len == 0 ? assetPath + ": no samples" : "";
}

// The paths the checked-in files must cover: the manifest's when it exists, else the catalogues'.
std::vector<std::string> ShippedPaths() {
    std::vector<std::string> v;
    if (std::filesystem::exists(ManifestPath())) {
        auto m = Art::ReadManifest(ManifestPath());
        for (const auto& e : m.entries)
            v.push_back(e.path);
        for (const auto& a : Art::ArtCatalog())
            if (Art::IsUiKitPath(a.path)) v.push_back(a.path);
        return v;
    }
    for (const auto& a : Art::ArtCatalog())
        v.push_back(a.path);
    for (const auto& s : Sound::SoundCatalog())
        v.push_back(s.path);
    return v;
}

} // namespace

TEST(ArtManifest, ParsesPathsAndNamesTheBadLine) {
    auto m = Art::ParseManifest("# sprites\n\nAssets/GameMain/Textures/A.svg\tthe a\r\n"
                                "Assets/GameMain/Sounds/B.wav   a sound\nAssets/GameMain/Textures/A.svg\n",
                                "M.txt");
    ASSERT_TRUE(m.ok) << m.error;
    ASSERT_EQ(m.entries.size(), 2u); // a path named twice is one file
    EXPECT_EQ(m.entries[0].description, "the a");
    EXPECT_EQ(m.entries[1].path, "Assets/GameMain/Sounds/B.wav");
    EXPECT_EQ(m.entries[1].line, 4);
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"Assets/X.svg\nTextures/Y.svg\n", "M.txt:2: path does not start with Assets/: Textures/Y.svg"},
        {"Assets/../etc/passwd.svg\n", "M.txt:1: path leaves the asset root: Assets/../etc/passwd.svg"},
        {"Assets/GameMain/Textures/A.jpg\n",
         "M.txt:1: neither a sprite nor a sound: Assets/GameMain/Textures/A.jpg"},
    };
    for (const auto& c : cases) {
        auto bad = Art::ParseManifest(c.text, "M.txt");
        EXPECT_FALSE(bad.ok) << c.text;
        EXPECT_EQ(bad.error, c.error);
    }
    EXPECT_FALSE(Art::ReadManifest("/nonexistent/ArtManifest.txt").ok);
}

TEST(ArtAssets, EveryNamedFileExistsAndLoads) {
    std::vector<std::string> problems;
    auto paths = ShippedPaths();
    ASSERT_FALSE(paths.empty());
    for (const auto& p : paths) {
        std::string why = LoadProblem(p);
        if (!why.empty()) problems.push_back(why);
    }
    for (const auto& p : problems)
        ADD_FAILURE() << p;
}

TEST(ArtAssets, GeneratorsMakeEveryNamedFile) {
    // A path the content names must come from a generator, so the art can be remade.
    if (!std::filesystem::exists(ManifestPath())) GTEST_SKIP() << "no manifest yet";
    for (const auto& p : ShippedPaths())
        if (!Art::FindArt(p) && !Sound::FindSound(p)) ADD_FAILURE() << p << ": no generator makes it";
}

TEST(ArtAssets, CheckedInSpritesMatchTheGenerator) {
    std::set<std::string> shipped;
    for (const auto& p : ShippedPaths())
        shipped.insert(p);
    int compared = 0;
    for (const auto& a : Art::ArtCatalog()) {
        if (!shipped.count(a.path)) continue;
        bool ok = false;
        std::string onDisk = Art::ReadFileBytes(Root() + "/" + a.path, &ok);
        ASSERT_TRUE(ok) << a.path;
        std::string made = a.make();
        EXPECT_EQ(onDisk, made) << a.path << ": rerun artgen";
        EXPECT_EQ(made, a.make()) << a.path << ": generator is not deterministic";
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

TEST(ArtAssets, GunsAreDrawnFromTheGripAtTheCentreToTheMuzzleAtTheRightEdge) {
    // The guard template holds a gun by its sprite's centre and the game fires from its right
    // edge: a gun drawn short of either would fire from thin air or float out of the hand.
    for (const char* name : {"Pistol", "SMG", "Rifle", "Shotgun", "Sniper", "Training"}) {
        const std::string path = Root() + "/Assets/GameMain/Textures/Weapon/" + name + ".svg";
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << path;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        auto opaqueColumn = [&](int x) {
            for (int y = 0; y < s->h; ++y)
                if (static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] > 128) return true;
            return false;
        };
        EXPECT_TRUE(opaqueColumn(s->w - 1) || opaqueColumn(s->w - 2)) << name << ": the muzzle";
        EXPECT_TRUE(opaqueColumn(s->w / 2)) << name << ": the grip";
        SDL_FreeSurface(s);
    }
}

TEST(ArtAssets, SoundsMatchTheSynthesiserAndAreLevelled) {
    std::set<std::string> shipped;
    for (const auto& p : ShippedPaths())
        shipped.insert(p);
    for (const auto& s : Sound::SoundCatalog()) {
        if (!shipped.count(s.path)) continue;
        Sound::Buffer b = s.render();
        bool ok = false;
        std::string onDisk = Art::ReadFileBytes(Root() + "/" + s.path, &ok);
        ASSERT_TRUE(ok) << s.path;
        EXPECT_EQ(onDisk, Sound::WavBytes(b)) << s.path << ": rerun sfxgen";
        // Levelled: near the target loudness, never clipped, centred.
        const double seconds = static_cast<double>(b.size()) / Sound::kRate;
        float peak = Sound::Peak(b);
        float rms = Sound::WindowRms(b, s.music ? seconds : Sound::kEffectWindow);
        float target = s.music ? Sound::kMusicRms : Sound::kEffectRms;
        EXPECT_LT(peak, Sound::kPeakCap) << s.path;
        EXPECT_NEAR(rms, target, target * 0.1f) << s.path;
        double sum = 0;
        for (float x : b)
            sum += x;
        EXPECT_LT(std::fabs(sum / static_cast<double>(b.size())), 0.01) << s.path << ": DC offset";
        if (s.music) {
            // A few dB under the effects in the mix, and long enough not to be heard repeating
            // in a level.
            float loudest = Sound::WindowRms(b, Sound::kEffectWindow);
            EXPECT_LT(loudest, Sound::kEffectRms) << s.path;
            EXPECT_GT(loudest, Sound::kEffectRms * 0.4f) << s.path << ": more than 8 dB under the effects";
            EXPECT_GE(seconds, 30.0) << s.path;
            EXPECT_LE(seconds, 60.0) << s.path;
            // The loop joins without a click: the step from the last sample back to the first is
            // no bigger than the steps inside the loop.
            float maxStep = 0;
            for (size_t i = 1; i < b.size(); ++i)
                maxStep = std::max(maxStep, std::fabs(b[i] - b[i - 1]));
            EXPECT_LE(std::fabs(b.front() - b.back()), maxStep) << s.path;
        } else {
            // Long enough to be heard; no dead air before the sound or a long near-silent tail
            // (under -50 dBFS) after it.
            EXPECT_GE(seconds, 0.1) << s.path;
            const float quiet = 0.00316f;
            auto loud = [&](float x) { return std::fabs(x) > quiet; };
            auto first = std::find_if(b.begin(), b.end(), loud);
            auto last = std::find_if(b.rbegin(), b.rend(), loud);
            EXPECT_LT(static_cast<double>(first - b.begin()) / Sound::kRate, 0.01)
                << s.path << ": silent start";
            // The run sound loops under the running player: its tail is the pause before the next step.
            if (s.path.find("PlayerRun") == std::string::npos) {
                EXPECT_LT(static_cast<double>(last - b.rbegin()) / Sound::kRate, 0.25)
                    << s.path << ": silent tail";
            }
            // Effects start and end silent.
            EXPECT_LT(std::fabs(b.front()), 1e-3f) << s.path;
            EXPECT_LT(std::fabs(b.back()), 1e-3f) << s.path;
        }
    }
}

TEST(ArtAssets, EachEffectDrawsAShapeOfItsOwn) {
    // An effect must show something, and must not be another effect's drawing in new colours:
    // with every colour blanked out, no two effects may be the same document.
    constexpr int kSide = 32;
    std::map<std::string, std::string> byShape;
    int effects = 0;
    for (const auto& a : Art::ArtCatalog()) {
        if (a.group != "Effects") continue;
        ++effects;
        const std::string svg = a.make();
        std::string shape = std::regex_replace(svg, std::regex("#[0-9a-fA-F]{6}"), "#");
        auto [it, fresh] = byShape.emplace(shape, a.path);
        EXPECT_TRUE(fresh) << a.path << " is " << it->second << " in other colours";

        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, kSide, kSide);
        SDL_RWclose(rw);
        ASSERT_NE(raw, nullptr) << a.path;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_NE(s, nullptr) << a.path;
        int shown = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                shown += static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3] > 128;
        EXPECT_GT(shown, s->w * s->h / 50) << a.path << ": draws next to nothing";
        SDL_FreeSurface(s);
    }
    EXPECT_GT(effects, 1);
}
