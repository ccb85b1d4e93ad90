// Every level map source under tools/maps compiles to exactly the map asset checked in beside the
// game's content, so an edited source that was not recompiled (or a hand-edited asset) fails here.
#include "tools/lib/MapSource.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(MapsMatchSources, EverySourceCompilesToItsCheckedInAsset) {
    const fs::path root = QB_SOURCE_DIR;
    const fs::path sources = root / "tools/maps";
    const fs::path assets = root / "Assets/GameMain/ScriptableObject/LevelData";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(sources)) {
        if (entry.path().extension() != ".map") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        auto compiled = Tools::CompileMapSource(ReadFile(entry.path()), entry.path().filename().string());
        ASSERT_TRUE(compiled.ok) << compiled.error;
        const fs::path asset = assets / (name + ".asset");
        ASSERT_TRUE(fs::exists(asset)) << asset << " is missing: run tools/maps/build.sh";
        const std::string want = Tools::MapAssetText(compiled.map), have = ReadFile(asset);
        if (want != have) {
            // Name the first line that differs rather than dumping both texts.
            std::istringstream w(want), h(have);
            std::string wl, hl;
            int line = 0;
            while (++line, std::getline(w, wl) && std::getline(h, hl) && wl == hl) {
            }
            ADD_FAILURE() << asset << " is stale (line " << line << ": expected '" << wl << "', found '" << hl
                          << "'): run tools/maps/build.sh";
        }
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no map sources under " << sources;
}

TEST(MapsMatchSources, EveryMapAssetHasASource) {
    const fs::path root = QB_SOURCE_DIR;
    for (const auto& entry : fs::directory_iterator(root / "Assets/GameMain/ScriptableObject/LevelData")) {
        if (entry.path().extension() != ".asset") continue;
        EXPECT_TRUE(fs::exists(root / "tools/maps" / (entry.path().stem().string() + ".map")))
            << entry.path() << " has no source in tools/maps";
    }
}

} // namespace
