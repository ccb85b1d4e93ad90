// Writes the game's sprites from the art catalogue.
//   artgen [--check] [--manifest FILE] [REPO_ROOT]
// With Assets/GameMain/ArtManifest.txt present, writes exactly the sprites it names; --check
// writes nothing and fails when a checked-in sprite differs from what the generator makes.
#include "tools/art/lib/ArtCatalog.h"
#include "tools/art/lib/Generate.h"
#include "tools/art/lib/Manifest.h"
#include "tools/lib/ToolFlags.h"
#include <cstdio>
#include <filesystem>

using namespace Tools::Art;

namespace {
const char* kUsage =
    "Usage: artgen [--check] [--manifest FILE] [REPO_ROOT]\n"
    "  Writes the game's sprites under REPO_ROOT/Assets (default: the current folder).\n"
    "  --check          write nothing; fail when a checked-in file differs\n"
    "  --manifest FILE  the list of files to write (default: Assets/GameMain/ArtManifest.txt)\n"
    "  --help           show this text\n";
} // namespace

int main(int argc, char** argv) {
    auto flags = Tools::ToolFlags::Parse({argv + 1, argv + argc}, {"--check"}, {"--manifest"}, 1);
    if (int code = flags.ExitCode("artgen", kUsage); code >= 0) return code;
    bool check = flags.Has("--check");
    std::string root = flags.positional.empty() ? "." : flags.positional[0];
    std::string manifestPath = flags.Value("--manifest");
    if (!std::filesystem::is_directory(root + "/Assets")) {
        std::fprintf(stderr, "artgen: not a repository root (no Assets folder): %s\n", root.c_str());
        return 2;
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
