// Writes the game's sprites from the art catalogue.
//   artgen [--check] [--manifest FILE] [REPO_ROOT]
// With Assets/GameMain/ArtManifest.txt present, writes exactly the sprites it names; --check
// writes nothing and fails when a checked-in sprite differs from what the generator makes.
#include "tools/art/lib/ArtCatalog.h"
#include "tools/art/lib/Generate.h"
#include "tools/art/lib/Manifest.h"
#include <cstdio>
#include <cstring>
#include <filesystem>

using namespace Tools::Art;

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
    std::vector<GeneratedFile> cat;
    for (const auto& a : ArtCatalog())
        cat.push_back({a.path, a.make});
    std::vector<std::string> wanted;
    if (manifestPath.empty()) manifestPath = root + "/Assets/GameMain/ArtManifest.txt";
    bool useManifest = std::filesystem::exists(manifestPath);
    if (useManifest) {
        Manifest m = ReadManifest(manifestPath);
        if (!m.ok) {
            std::fprintf(stderr, "%s\n", m.error.c_str());
            return 1;
        }
        for (const auto& e : m.entries)
            if (IsSpritePath(e.path)) wanted.push_back(e.path);
        // The UI kit is ours to ship whether or not the content names it yet.
        for (const auto& a : ArtCatalog())
            if (IsUiKitPath(a.path)) wanted.push_back(a.path);
    }
    GenerateResult r = Generate(root, cat, wanted, useManifest, check);
    for (const auto& u : r.unlisted)
        std::printf("not in the manifest (not written): %s\n", u.c_str());
    for (const auto& e : r.errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    std::printf("sprites: %d written, %d unchanged, %zu errors\n", r.written, r.unchanged, r.errors.size());
    return r.errors.empty() ? 0 : 1;
}
