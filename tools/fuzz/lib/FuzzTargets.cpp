/*
 * Feeds arbitrary bytes to the loaders and aborts when a loader breaks a promise, such as an error
 * that names its source or a saved file that opens again. Targets lists the functions by name and
 * FindTarget looks one up; a caller then runs it on as many inputs as it likes, and Mutate makes
 * further inputs from a seed. Tables, BinaryRows and QmTables spend the first byte on choosing a
 * variant. Prefs and Settings share one folder that is emptied for each input, so they must not
 * run at the same time in one process.
 */
#include "tools/fuzz/lib/FuzzTargets.h"

#include "Engine/App/Application.h"
#include "Engine/Assets/JsonText.h"
#include "Engine/Assets/Template.h"
#include "Engine/Core/Debug.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/UI.h"
#include "Framework/DataTable/DataTable.h"
#include "Framework/Setting/SettingComponent.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include "QmTools/RunTime/TableEditor/QmTable.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace Fuzz {

namespace {

using namespace RunTime;

// Fails the run the way a crash does, so the engine keeps the input.
[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "fuzz target broke: %s\n", what);
    std::abort();
}

template <class... Rows> struct RowList {
    static constexpr std::size_t size = sizeof...(Rows);
    // Calls f.template operator()<Row>() for the row class numbered index (modulo the count).
    template <class F> static void With(std::size_t index, F&& f) {
        // The comma fold visits the classes from left to right while i counts along, and only the
        // matching one calls f. With the 22 classes of AllRows, byte 50 becomes 50 % 22 = 6,
        // DREntityAssets. Reordering the list changes which class an existing corpus file
        // exercises.
        std::size_t i = 0;
        index %= size;
        ((i++ == index ? (f.template operator()<Rows>(), 0) : 0), ...);
    }
};
using AllRows = RowList<DRBullet, DREffect, DREnemy, DREnemyFOV, DREnemySkin, DREnemyWeapon, DREntityAssets,
                        DRGameTask, DRLevel, DRLimitedTimeLevel, DRPlayerSkin, DRProps, DRReward, DRShell,
                        DRTileInfo, DRTileStyle, DRMusic, DRSound, DRUISound, DRUIForm, DRScene, DRThruster>;

// The first byte picks the row class; the rest is the input.
std::size_t Pick(const std::uint8_t*& data, std::size_t& size) {
    // Both arguments are references, so the caller goes on with the bytes after the choice. Empty
    // input picks 0 and leaves the pointer where it is.
    if (size == 0) return 0;
    std::size_t pick = data[0];
    ++data;
    --size;
    return pick;
}

void Tables(const std::uint8_t* data, std::size_t size) {
    std::size_t pick = Pick(data, size);
    std::string text(reinterpret_cast<const char*>(data), size);
    AllRows::With(pick, [&]<class Row>() {
        Framework::DataTable<Row> table;
        std::string error;
        // Refusing the text is fine, but the message has to start with the name handed in and a
        // colon, or nobody could find the bad line in a real table.
        if (!table.ParseData(text, "fuzz.txt", &error) && error.rfind("fuzz.txt:", 0) != 0)
            Broken("a table error that names no table and line");
    });
}

void BinaryRows(const std::uint8_t* data, std::size_t size) {
    std::size_t pick = Pick(data, size);
    AllRows::With(pick, [&]<class Row>() {
        Row row;
        std::string error;
        // A refusal ends the run here; only rows that were accepted have to survive the round
        // trip.
        if (!row.ParseDataRow(data, 0, size, &error)) return;
        // What was read writes back to bytes that read the same.
        auto bytes = row.ToBytes();
        Row again;
        // The bytes of the two rows are compared, not their fields, so the row classes need no
        // equality operator. The fuzz input itself is not compared, as only the row's own output
        // has to be stable.
        if (!again.ParseDataRow(bytes.data(), 0, bytes.size(), &error) || again.ToBytes() != bytes)
            Broken("a binary row does not read back");
    });
}

void Maps(const std::uint8_t* data, std::size_t size) {
    // The depth limit is the one named in Engine::Assets, so nesting beyond it is refused here
    // before a map is built.
    auto json = Engine::JsonText::Parse(std::string(reinterpret_cast<const char*>(data), size), nullptr,
                                        Engine::Assets::kMaxJsonDepth);
    if (!json) return;
    try {
        GridMapData map = GridMapData::FromJson(*json);
        GameGrid grid = map.GetGameGridMap();
        // The grid must have the size the map declares, because code walking it by xCount and
        // yCount would otherwise leave it. Broken aborts and does not throw, so the handlers below
        // cannot swallow it.
        if (grid.GetLength(0) != map.xCount || grid.GetLength(1) != map.yCount) Broken("grid size");
        // Runs on maps that got through the grid step. The two exception types caught below count
        // as a refusal; another type escapes and ends the run as a failure.
        map.Parse();
    } catch (const std::runtime_error&) {
    } catch (const nlohmann::json::exception&) {
    }
}

void Templates(const std::uint8_t* data, std::size_t size) {
    auto json = Engine::JsonText::Parse(std::string(reinterpret_cast<const char*>(data), size), nullptr,
                                        Engine::Assets::kMaxJsonDepth);
    if (!json) return;
    // A scene of its own each time, so no input sees what an earlier one left.
    Engine::AppOptions o;
    o.headless = true;
    Engine::Application app(o);
    // The component types are registered before the build so that a template can name them.
    Engine::RenderPass::RegisterComponentTypes();
    Engine::UI::RegisterComponents();
    Engine::AssetError error;
    Engine::GameObject* go = Engine::Template::Instantiate(*json, "Assets/fuzz.prefab", nullptr, &error);
    if (go)
        app.scene().DestroyNow(go);
    else if (error.message.rfind("Assets/", 0) != 0)
        Broken("a template error that names no template");
    // Holds on both paths: a finished object was destroyed just above, and a refused template must
    // have taken down whatever it had built so far.
    if (app.scene().ObjectCount() != 0) Broken("a failed build left objects behind");
}

// A private folder for the save-file targets, removed at exit.
const std::filesystem::path& SaveDir() {
    static const std::filesystem::path dir = [] {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string. The
        // folder is made on first use and its path stays the same for the whole process.
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) Broken("no temporary folder");
        std::filesystem::path p = pattern;
        std::atexit([] { std::filesystem::remove_all(SaveDir()); });
        return p;
    }();
    return dir;
}

// The input as the file a store opens, then a change (the input again, as a string) and a save:
// the store must set a bad file aside and save whatever it was given.
void WriteInput(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    // The whole folder is cleared, not just the one file, so that a file an earlier input caused
    // to be set aside cannot affect this one.
    std::filesystem::remove_all(SaveDir());
    std::filesystem::create_directories(SaveDir());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Prefs(const std::uint8_t* data, std::size_t size) {
    auto file = SaveDir() / "prefs.json";
    WriteInput(file, data, size);
    Engine::PlayerPrefs::Open(file.string());
    // The key is cut to 16 bytes while the value is the whole input, so odd bytes reach both sides
    // of the stored pair. Empty input gives an empty key and value.
    Engine::PlayerPrefs::SetString(
        std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 16)),
        std::string(reinterpret_cast<const char*>(data), size));
    // No save is called for here: the check below counts on Close having written the change to
    // disk.
    Engine::PlayerPrefs::Close();
    Engine::PlayerPrefs::Open(file.string());
    // Looked up while the store is still open, so that it shows what Open did with the file and
    // not what the next Close may do.
    bool kept = std::filesystem::exists(file);
    Engine::PlayerPrefs::Close();
    if (!kept) Broken("the store set aside its own save");
}

void Settings(const std::uint8_t* data, std::size_t size) {
    auto file = SaveDir() / "settings.json";
    WriteInput(file, data, size);
    Framework::SettingComponent settings;
    settings.Open(file.string());
    settings.SetString(std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 16)),
                       std::string(reinterpret_cast<const char*>(data), size));
    // Unlike Prefs, this target saves explicitly and demands success, even though the file it
    // opened may have been garbage.
    if (!settings.Save()) Broken("a save failed");
    settings.Close();
    // A second component starts with no values in memory, so what it opens comes from the file.
    Framework::SettingComponent again;
    again.Open(file.string());
    if (!std::filesystem::exists(file)) Broken("the store set aside its own save");
    again.Close();
}

void QmTables(const std::uint8_t* data, std::size_t size) {
    std::size_t pick = Pick(data, size);
    // Declared before the table, which is given its address, so the asset is destroyed after it.
    QmTools::Table::TextAsset asset{"Fuzz", std::string(reinterpret_cast<const char*>(data), size)};
    QmTools::Table::QmTable table(&asset);
    // The remainder keeps the cast to the values 0 to 2 for whatever byte was picked.
    table.SetTableFormat(static_cast<QmTools::Table::TableFormat>(pick % 3));
    table.InitData(); // parses the text whether or not the table did on construction
    // Reading at most 64 by 64 cells, 4096 in all, keeps an input with a huge table from slowing
    // the run.
    for (int r = 0; r < table.RowCount() && r < 64; ++r)
        for (int c = 0; c < table.ColumnCount() && c < 64; ++c)
            table.GetValue(r, c);
    QmTools::Table::QmTableExtensions::FilterEmptyRows(table);
}

struct Quiet {
    // The loaders warn about every bad input; the engine's output should stay readable.
    Quiet() { Engine::Debug::SetEcho(false); }
};

} // namespace

const std::vector<Target>& Targets() {
    // A static, so the echo is turned off once, before a caller can get hold of a target to run.
    static Quiet quiet;
    static const std::vector<Target> targets = {
        {"tables", &Tables}, {"binaryrows", &BinaryRows}, {"maps", &Maps},        {"templates", &Templates},
        {"prefs", &Prefs},   {"settings", &Settings},     {"qmtable", &QmTables},
    };
    return targets;
}

const Target* FindTarget(const std::string& name) {
    // The pointer handed out stays valid, because the list is a constant static that is not
    // resized.
    for (auto& t : Targets())
        if (name == t.name) return &t;
    return nullptr;
}

std::string CorpusDir(const std::string& name) {
    return std::string(QB_SOURCE_DIR) + "/tools/fuzz/corpus/" + name;
}

std::string Mutate(const std::string& seed, std::uint64_t round) {
    // The same seed and round give the same variant on every platform: the standard fixes this
    // generator's output, and plain remainders are used because the results of library
    // distributions may differ. The seed adds only its length, so two seeds of equal length start
    // from the same random numbers.
    std::mt19937_64 rng(round * 0x9E3779B97F4A7C15ull + seed.size());
    std::string s = seed;
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        // Always a valid place to insert, cut or erase, with 0 for an empty string. An earlier
        // edit in the same round can have emptied it, which is why this is worked out anew for
        // each edit.
        std::size_t at = s.empty() ? 0 : rng() % s.size();
        switch (rng() % 6) {
        case 0: // flip a bit
            if (!s.empty()) s[at] = static_cast<char>(s[at] ^ (1 << (rng() % 8)));
            break;
        case 1: // cut the rest
            s.resize(at);
            break;
        case 2: // an interesting byte
        {
            static const char kBytes[] = {'\0', '\xff', '\x80', '\xc3', '"', '[',
                                          '{',  '\t',   '\n',   '-',    '9', 'e'};
            s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), kBytes[rng() % sizeof kBytes]);
            break;
        }
        case 3: // repeat a piece
        {
            // Takes 1 to 32 bytes but stops at the end of the string, so a piece at the last byte
            // has length 1 and an empty string stays empty. substr copies the piece before the
            // insert moves anything.
            std::size_t len = std::min<std::size_t>(s.size() - at, 1 + rng() % 32);
            s.insert(at, s.substr(at, len));
            break;
        }
        case 4: // drop a piece
            s.erase(at, std::min<std::size_t>(s.size() - at, 1 + rng() % 8));
            break;
        default: // a large number in place of a digit
            // The number is one more than 32 bits can count, so code that cuts it short sees 1.
            // Replacing the 2 in "12" gives "14294967297". Other characters are left alone, which
            // makes this edit do nothing quite often.
            if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[at]))) s.replace(at, 1, "4294967297");
            break;
        }
    }
    return s;
}

} // namespace Fuzz
