// Writes the game's sound effects and music loops from the sound catalogue.
//   sfxgen [--check] [--manifest FILE] [REPO_ROOT]
// With Assets/GameMain/ArtManifest.txt present, writes exactly the sounds it names; --check
// writes nothing and fails when a checked-in sound differs from what the synthesiser makes.
#include "tools/art/lib/Generate.h"
#include "tools/art/lib/Manifest.h"
#include "tools/sound/lib/SoundCatalog.h"
#include <cstdio>
#include <cstring>
#include <filesystem>

using namespace Tools;

int main(int argc, char** argv) {
    bool check = false;
    std::string root = ".", manifestPath;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (std::strcmp(argv[i], "--manifest") == 0 && i + 1 < argc)
            manifestPath = argv[++i];
        else
            root = argv[i];
    }
    std::vector<Art::GeneratedFile> cat;
    for (const auto& s : Sound::SoundCatalog()) {
        auto render = s.render;
        cat.push_back({s.path, [render] { return Sound::WavBytes(render()); }});
    }
    std::vector<std::string> wanted;
    if (manifestPath.empty()) manifestPath = root + "/Assets/GameMain/ArtManifest.txt";
    bool useManifest = std::filesystem::exists(manifestPath);
    if (useManifest) {
        Art::Manifest m = Art::ReadManifest(manifestPath);
        if (!m.ok) {
            std::fprintf(stderr, "%s\n", m.error.c_str());
            return 1;
        }
        for (const auto& e : m.entries)
            if (Art::IsSoundPath(e.path)) wanted.push_back(e.path);
    }
    Art::GenerateResult r = Art::Generate(root, cat, wanted, useManifest, check);
    for (const auto& u : r.unlisted)
        std::printf("not in the manifest (not written): %s\n", u.c_str());
    for (const auto& e : r.errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    std::printf("sounds: %d written, %d unchanged, %zu errors\n", r.written, r.unchanged, r.errors.size());
    return r.errors.empty() ? 0 : 1;
}
