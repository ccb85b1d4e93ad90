// The content checker: loads every data table through its row class and every asset the tables
// name, and checks what the game relies on but cannot check itself when a level is built: ids
// between tables, asset paths, class and group names, the entity templates' named children, the
// style and skin layouts, and that every level map has one start door, a floor in every cell,
// whole multi-cell objects and enemies the player can reach.
#include "Engine/Assets/Template.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animator.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Scene/GameObject.h"
#include "Framework/DataTable/DataTable.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Definition/EntityType.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Enemy/EnemyTypes.h"
#include "GameMain/Scripts/FsmState/GameMode/LoadSceneState.h"
#include "GameMain/Scripts/ScriptableObject/GridMapData.h"
#include "GameMain/Scripts/Utility/AStart.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "support/EngineFixture.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace RunTime;
using nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Names the gameplay code defines. They move to the gameplay's class registry when the gameplay
// lands; until then this is the one list the content is checked against.

// Tile logic classes and the data record each one takes.
const std::map<std::string, std::string> kTileLogicData = {
    {"Floor", "TileEntityData"},
    {"FragileWall", "TileEntityData"},
    {"SturdyWall", "TileEntityData"},
    {"RectangleBox", "TileEntityData"},
    {"SquareBox", "TileEntityData"},
    {"GameStartDoor", "TileEntityData"},
    {"AutomaticGate", "TileEntityData"},
    {"Grass", "TileEntityData"},
    {"GemChest", "GemChestData"},
    {"LifeChest", "LifeChestData"},
    {"GoldenKey", "GoldenKeyData"},
    {"EnemyA", "EnemyData"},
    {"EnemyB", "EnemyData"},
    {"EnemyC", "EnemyData"},
    {"EnemyD", "EnemyData"},
    {"EnemyE", "EnemyData"},
    {"EnemyF", "EnemyData"},
    {"EnemyG", "EnemyData"},
    {"EnemyH", "EnemyData"},
    {"NoviceEnemy", "EnemyData"},
};
// The names here are the same ones that take "EnemyData" in the tile map above. CheckTemplateFor
// uses this set to pick the enemy branch, and the class-name test uses it to tie tile ids 400 to
// 408 to enemy logic, so a new enemy class must be entered in both places.
const std::set<std::string> kEnemyLogic = {"EnemyA", "EnemyB", "EnemyC", "EnemyD",     "EnemyE",
                                           "EnemyF", "EnemyG", "EnemyH", "NoviceEnemy"};
// Effect logic classes and the data records they can work with.
const std::map<std::string, std::set<std::string>> kEffectLogicData = {
    {"CircleEffect", {"CircleEffectData"}},
    {"EatkeyEffect", {"CircleEffectData"}},
    {"FrostEffect", {"CircleEffectData"}},
    {"InjuriedEffect", {"CircleEffectData"}},
    {"KillEffect", {"CircleEffectData"}},
    {"ProminenceEffect", {"CircleEffectData"}},
    {"TriggerTrapEffect", {"CircleEffectData"}},
    {"UnLockEffect", {"CircleEffectData"}},
    {"FadeEffect", {"FadeEffectData"}},
    {"GemEffect", {"FadeEffectData"}},
    {"KeyEffect", {"FadeEffectData"}},
    {"LifeBallEffect", {"FadeEffectData"}},
    {"SmokeEffect", {"SmokeEffectData"}},
    {"MuzzleSmokeEffect", {"SmokeEffectData"}},
    {"SmokeCloudEffect", {"SmokeCloudEffectData"}},
    {"PhizEffect", {"EffectData"}},
    {"ImageEffect", {"ImageEffectData"}},
    {"EjectedShellEffect", {"EffectData"}},
    {"ExplodeEffect", {"EffectData"}},
    {"MuzzleFlashEffect", {"EffectData"}},
};
// Data records whose properties are read with a strict number parse, and how many of them.
const std::map<std::string, int> kStrictEffectProperties = {
    {"FadeEffectData", 1}, {"SmokeEffectData", 4}, {"SmokeCloudEffectData", 2}, {"ImageEffectData", 3}};
// Enemy weapon rows may use just these two names. CheckTemplateFor has no branch for either, so a
// weapon template gets the general checks of existence, parsing, component names and layers, but
// none for named children.
const std::set<std::string> kWeaponLogic = {"EnemyWeapon", "Firearms"};

// Entity groups the content uses; the entity component must create exactly these.
const std::set<std::string> kEntityGroups = {"Player", "Camera", "Tile",    "Enemy", "EnemyPart",
                                             "Props",  "Bullet", "Effects", "Block"};
// Groups that a UIForm row may name. Forms 10 and 11 are further barred from "Default" by the
// group test, because closing that group is part of the work they run.
const std::set<std::string> kUIGroups = {"Default", "Cover", "Dialog"};

// Engine component types a template may name.
const std::set<std::string> kEngineComponents = {
    "SpriteRenderer", "LineRenderer", "GeometryRenderer", "TextMesh",         "SortingGroup",  "Camera",
    "Animator",       "AudioSource",  "Rigidbody2D",      "CircleCollider2D", "BoxCollider2D", "BoxCollider"};
// Components of the game's own that templates may name.
const std::set<std::string> kGameComponents = {"CameraRig", "FieldOfView_Sector", "EnemyFindEffect"};

// Sound ids the game plays by number (scenery, props, enemies, the player's shield bounce).
const std::vector<int> kPlayedSoundIds = {1501, 1502, 1503, 1701, 1702, 3001, 3002,
                                          3003, 3004, 3006, 3008, 3010, 3011};
// UIFormId values other than Undefined.
const std::vector<int> kFormIds = {1,   10,  11,  12,  100, 110, 120, 125, 200,
                                   210, 215, 220, 230, 240, 250, 251, 252};
// Every EntityType tile id.
const std::vector<int> kTileIds = {100, 101, 200, 201, 202, 203, 220, 221, 222, 223, 300, 400, 401, 402,
                                   403, 404, 405, 406, 407, 408, 500, 501, 502, 503, 504, 600, 601, 602};
// The start door's tile id. The map tests take the cell one step up in y from it as the player's
// entry, so a door at (5, 0) means the player comes in at (5, 1).
constexpr int kDoor = 601;

// ---------------------------------------------------------------------------------------------

const fs::path& Root() {
    // Built on the first call and shared afterwards. Asset paths stay relative, in the form the
    // tables use ("Assets/..."), and are joined to this root just where a file is touched, so
    // failure messages and map keys show the path as the content spells it.
    static const fs::path root = QB_SOURCE_DIR;
    return root;
}
bool AssetExists(const std::string& assetPath) {
    // A directory or a missing path gives false here instead of an exception, which lets callers
    // report a bad path as an ordinary test failure.
    return fs::is_regular_file(Root() / assetPath);
}
// A file that cannot be opened yields an empty string, not an error, so callers that need to tell
// the two apart must ask AssetExists first. Binary mode keeps the bytes as stored, line endings
// included.
std::string ReadAsset(const std::string& assetPath) {
    std::ifstream f(Root() / assetPath, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
// Throws on malformed text, and also on a missing file, since the empty string from ReadAsset is
// not valid JSON. Tests therefore check existence beforehand, or wrap the call where a parse error
// should be reported with its path.
json ReadJson(const std::string& assetPath) {
    return json::parse(ReadAsset(assetPath));
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions cannot be used in a function
// that returns a value. A table that fails to load is still returned as a non-null object, so
// later lookups report missing rows instead of dereferencing null. The failure is booked to
// whichever test first calls T().
template <class T> std::unique_ptr<Framework::DataTable<T>> LoadTable(const std::string& name) {
    auto table = std::make_unique<Framework::DataTable<T>>();
    const std::string path = AssetUtility::GetDataTableAsset(name, false);
    std::string error;
    EXPECT_TRUE(AssetExists(path)) << path;
    EXPECT_TRUE(table->ParseData(ReadAsset(path), path, &error)) << error;
    return table;
}

// Every table, loaded once through its row class.
struct Tables {
    // Each member loads itself in its initialiser, so constructing one Tables reads the whole set.
    // A new table needs just one more member here, with a row class and the table's name.
    std::unique_ptr<Framework::DataTable<DRUIForm>> uiForm = LoadTable<DRUIForm>("UIForm");
    std::unique_ptr<Framework::DataTable<DRPlayerSkin>> playerSkin = LoadTable<DRPlayerSkin>("PlayerSkin");
    std::unique_ptr<Framework::DataTable<DREnemy>> enemy = LoadTable<DREnemy>("Enemy");
    std::unique_ptr<Framework::DataTable<DREnemySkin>> enemySkin = LoadTable<DREnemySkin>("EnemySkin");
    std::unique_ptr<Framework::DataTable<DREnemyWeapon>> enemyWeapon =
        LoadTable<DREnemyWeapon>("EnemyWeapon");
    std::unique_ptr<Framework::DataTable<DREnemyFOV>> enemyFov = LoadTable<DREnemyFOV>("EnemyFOV");
    std::unique_ptr<Framework::DataTable<DRBullet>> bullet = LoadTable<DRBullet>("Bullet");
    std::unique_ptr<Framework::DataTable<DREffect>> effect = LoadTable<DREffect>("Effect");
    std::unique_ptr<Framework::DataTable<DRGameTask>> gameTask = LoadTable<DRGameTask>("GameTask");
    std::unique_ptr<Framework::DataTable<DRMusic>> music = LoadTable<DRMusic>("Music");
    std::unique_ptr<Framework::DataTable<DRSound>> sound = LoadTable<DRSound>("Sound");
    std::unique_ptr<Framework::DataTable<DRUISound>> uiSound = LoadTable<DRUISound>("UISound");
    std::unique_ptr<Framework::DataTable<DRReward>> reward = LoadTable<DRReward>("Reward");
    std::unique_ptr<Framework::DataTable<DRTileStyle>> tileStyle = LoadTable<DRTileStyle>("TileStyle");
    std::unique_ptr<Framework::DataTable<DRProps>> props = LoadTable<DRProps>("Props");
    std::unique_ptr<Framework::DataTable<DRLevel>> level = LoadTable<DRLevel>("Level");
    std::unique_ptr<Framework::DataTable<DRShell>> shell = LoadTable<DRShell>("Shell");
    std::unique_ptr<Framework::DataTable<DRLimitedTimeLevel>> limitedTimeLevel =
        LoadTable<DRLimitedTimeLevel>("LimitedTimeLevel");
    std::unique_ptr<Framework::DataTable<DRTileInfo>> tileInfo = LoadTable<DRTileInfo>("TileInfo");
    std::unique_ptr<Framework::DataTable<DREntityAssets>> entityAssets =
        LoadTable<DREntityAssets>("EntityAssets");
};
// Loads on first use, inside a running test, so the expectations in LoadTable have a test to
// report to. The result is const and shared, which keeps one test from altering what the next one
// sees.
const Tables& T() {
    static const Tables tables;
    return tables;
}

// ---- templates

// A node of a template tree by a path of child names ("Body/Weapon/FirePoint"), or null.
const json* FindNode(const json& node, const std::string& path) {
    // An empty path ends the recursion and means the node itself. "Body/Weapon/FirePoint" splits
    // into "Body" and "Weapon/FirePoint", then "Weapon" and "FirePoint", then "FirePoint" and "".
    // The returned pointer points into the caller's tree, so that tree must outlive it.
    if (path.empty()) return &node;
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    if (auto it = node.find("children"); it != node.end()) {
        // The first child with a matching name is final: if the rest of the path is not below it,
        // the answer is null even when a later sibling has the same name. A child without a name
        // counts as "".
        for (auto& c : *it)
            if (c.value("name", "") == head) return FindNode(c, rest);
    }
    return nullptr;
}
// Counts direct children, not deeper descendants; a node without a "children" entry counts as
// zero.
std::size_t ChildCount(const json& node) {
    return node.contains("children") ? node["children"].size() : 0;
}
// Looks at the components of this one node. A component on a child does not count, so callers must
// first find the node that should carry it.
bool HasComponent(const json& node, const std::string& type) {
    if (auto it = node.find("components"); it != node.end()) {
        for (auto& c : *it)
            if (c.value("type", "") == type) return true;
    }
    return false;
}
bool HasCollider2D(const json& node) {
    return HasComponent(node, "BoxCollider2D") || HasComponent(node, "CircleCollider2D");
}
// Visits a node before its children, in file order, with no limit on depth. The callback gets
// const nodes, so it can collect or check but not edit the tree.
void Walk(const json& node, const std::function<void(const json&)>& f) {
    f(node);
    if (auto it = node.find("children"); it != node.end()) {
        for (auto& c : *it)
            Walk(c, f);
    }
}
// Names of the nodes that carry a sprite renderer.
std::set<std::string> RendererNames(const json& tree) {
    // Being a set, it merges nodes that share a name. A check on its size therefore counts
    // distinct names: two puffs both called "Puff" would count as one in the "SmokeCloudEffect"
    // branch.
    std::set<std::string> names;
    Walk(tree, [&](const json& n) {
        if (HasComponent(n, "SpriteRenderer")) names.insert(n.value("name", ""));
    });
    return names;
}

// Effects that scale or fade the sprite renderer on their own object.
const std::set<std::string> kAnimatedEffects = {
    "CircleEffect", "EatkeyEffect",      "FrostEffect",       "InjuriedEffect",
    "KillEffect",   "ProminenceEffect",  "TriggerTrapEffect", "UnLockEffect",
    "FadeEffect",   "GemEffect",         "KeyEffect",         "LifeBallEffect",
    "SmokeEffect",  "MuzzleSmokeEffect", "PhizEffect",        "SelectedEffect"};

// What a template's logic needs of it, by the logic that shows it.
void CheckTemplateFor(const std::string& logic, const std::string& path) {
    SCOPED_TRACE(logic + " " + path);
    // A fatal failure here leaves just this function; the calling test goes on with its next
    // template. It also has to come before ReadJson, which throws for a file that is not there.
    ASSERT_TRUE(AssetExists(path));
    const json tree = ReadJson(path);
    // Records the missing child and returns null rather than stopping, so one run lists everything
    // a template lacks. Callers that look inside the child have to test the pointer, as the
    // branches below do.
    auto need = [&](const std::string& child) {
        const json* n = FindNode(tree, child);
        EXPECT_NE(n, nullptr) << "missing child '" << child << "'";
        return n;
    };
    // One branch runs, chosen by the logic name. A name with no branch, such as "Firearms",
    // "EnemyFov" or "ExplodeEffect", falls through with nothing checked beyond the file existing
    // and parsing. A new logic class with needs of its own must get a branch here, or its template
    // passes silently.
    if (logic == "FragileWall" || logic == "SturdyWall") {
        need("Front Face");
        need("Side Face");
        if (const json* border = need("Border")) {
            EXPECT_EQ(ChildCount(*border), 8u) << "four edges and four corners";
        }
        EXPECT_TRUE(HasCollider2D(tree));
    } else if (logic == "SquareBox") {
        need("Front Face");
        need("Side Face");
        EXPECT_TRUE(HasCollider2D(tree));
    } else if (logic == "RectangleBox") {
        need("Front Face");
        need("Shadow");
        if (const json* side = need("Side Face")) {
            EXPECT_GE(ChildCount(*side), 4u);
        }
        EXPECT_TRUE(HasCollider2D(tree));
    } else if (logic == "GameStartDoor") {
        need("Front Face");
        if (const json* side = need("Side Face")) {
            EXPECT_GE(ChildCount(*side), 4u);
        }
    } else if (logic == "AutomaticGate") {
        EXPECT_TRUE(HasComponent(tree, "Animator"));
        EXPECT_TRUE(HasCollider2D(tree)) << "the trigger that counts bodies";
        if (const json* front = need("Front Face")) {
            EXPECT_TRUE(HasCollider2D(*front)) << "the panel that stops bullets";
        }
    } else if (logic == "GemChest" || logic == "LifeChest") {
        for (const char* c : {"Progress", "Circle", "Shiny", "Front Face"})
            need(c);
        EXPECT_TRUE(HasCollider2D(tree));
        // FindNode is used here instead of need, because the loop above has already reported a
        // missing child and a second failure would add nothing.
        if (const json* progress = FindNode(tree, "Progress")) {
            EXPECT_TRUE(HasComponent(*progress, "GeometryRenderer")) << "the ring the unlock progress fills";
        }
        for (const char* c : {"Circle", "Shiny"})
            if (const json* n = FindNode(tree, c)) {
                EXPECT_TRUE(HasComponent(*n, "SpriteRenderer")) << c;
            }
    } else if (logic == "Grass") {
        need("Front Face");
        if (const json* side = need("Side Face")) {
            EXPECT_TRUE(HasComponent(*side, "SortingGroup"));
        }
        EXPECT_TRUE(HasCollider2D(tree));
    } else if (logic == "GoldenKey") {
        EXPECT_TRUE(HasCollider2D(tree));
    } else if (kEnemyLogic.count(logic)) {
        for (const char* c : {"Weapon", "Animator", "FOV", "Selected", "FOVLighr"})
            need(c);
        // The view cone on the floor: the colour switch and the fan it draws with.
        if (const json* light = FindNode(tree, "FOVLighr")) {
            EXPECT_TRUE(HasComponent(*light, "FieldOfView_Sector"));
            EXPECT_TRUE(HasComponent(*light, "GeometryRenderer"));
        }
        // Tag and layer are read from the root node. A missing entry reads as "" and so fails the
        // comparison, the same as a wrong one.
        EXPECT_EQ(tree.value("tag", ""), "Enemy");
        EXPECT_EQ(tree.value("layer", ""), "Enemy");
        EXPECT_TRUE(HasComponent(tree, "Rigidbody2D"));
        EXPECT_TRUE(HasCollider2D(tree));
    } else if (logic == "Floor") {
        EXPECT_FALSE(RendererNames(tree).empty());
        EXPECT_TRUE(HasComponent(tree, "BoxCollider")) << "the ground box that taps are cast against";
        EXPECT_EQ(tree.value("layer", ""), "Ground");
    } else if (logic == "EnemyAnimation") {
        for (const char* c : {"Body/Weapon/FirePoint", "Body/Weapon/PopShellPoint", "Head/PhizPoint"})
            need(c);
        // The pop-up marks hang at the pop-up point, and their templates are there.
        if (const json* phiz = FindNode(tree, "Head/PhizPoint")) {
            EXPECT_TRUE(HasComponent(*phiz, "EnemyFindEffect"));
            // value returns a copy of the component array, or an empty array when there is none,
            // so the loop is valid either way.
            for (auto& c : phiz->value("components", json::array())) {
                if (c.value("type", "") != "EnemyFindEffect") continue;
                for (const char* mark : {"find", "attention"}) {
                    // The key has to be present before it is read as a path. A missing mark ends
                    // the checks for this template, while a mark whose file is absent is only
                    // recorded.
                    ASSERT_TRUE(c.contains(mark)) << mark;
                    EXPECT_TRUE(AssetExists(c[mark].get<std::string>())) << c[mark];
                }
            }
        }
        // Names are gathered over the whole tree, so these parts may sit at any depth. Unlike the
        // paths above, what counts is that a node of that name carries a sprite renderer itself,
        // not that it merely exists.
        auto names = RendererNames(tree);
        for (const char* r : {"Head", "Body0", "Body1", "Body2", "Left Foot", "Right Foot", "Weapon"})
            EXPECT_TRUE(names.count(r)) << "no sprite renderer named " << r;
        EXPECT_TRUE(HasComponent(tree, "Animator"));
    } else if (logic == "PlayerAnimator") {
        auto names = RendererNames(tree);
        for (const char* r : {"Head", "Body0", "Body1", "Body2", "Left Foot", "Right Foot"})
            EXPECT_TRUE(names.count(r)) << "no sprite renderer named " << r;
        EXPECT_TRUE(HasComponent(tree, "Animator"));
    } else if (logic == "Player") {
        EXPECT_EQ(tree.value("tag", ""), "Player");
        EXPECT_EQ(tree.value("layer", ""), "Player");
        EXPECT_TRUE(HasComponent(tree, "Rigidbody2D"));
        EXPECT_TRUE(HasComponent(tree, "CircleCollider2D"));
    } else if (logic == "GameCamera") {
        EXPECT_TRUE(HasComponent(tree, "CameraRig")) << "the rig that drives the main camera";
    } else if (logic == "Bullet") {
        // Shells are shown from the same template.
        EXPECT_TRUE(HasComponent(tree, "Rigidbody2D"));
        EXPECT_TRUE(HasComponent(tree, "BoxCollider2D"));
        EXPECT_TRUE(HasComponent(tree, "SpriteRenderer"));
    } else if (logic == "HintEffect") {
        EXPECT_GE(ChildCount(tree), 2u) << "touch area and finger";
        EXPECT_EQ(tree.value("tag", ""), "Hint");
        EXPECT_TRUE(HasCollider2D(tree));
    } else if (logic == "SmokeCloudEffect") {
        EXPECT_GE(RendererNames(tree).size(), 2u) << "puffs";
    } else if (kAnimatedEffects.count(logic)) {
        EXPECT_TRUE(HasComponent(tree, "SpriteRenderer")) << "the sprite the effect scales and fades";
    } else if (logic == "Gem" || logic == "LifeBall") {
        EXPECT_TRUE(HasComponent(tree, "Rigidbody2D"));
        EXPECT_TRUE(HasCollider2D(tree));
    }
}

// Every entity template the content names (path -> a logic that shows it).
std::map<std::string, std::string> EntityTemplates() {
    const Tables& t = T();
    // The path is the key, so a template shared by several rows is checked for one logic. The
    // order of the steps below decides which: emplace keeps an entry that is already there, while
    // assignment through the brackets replaces it. Moving a step can change which checks a shared
    // template gets.
    std::map<std::string, std::string> out;
    // Tile rows and asset rows share ids, so the tile's own id finds its template. This goes first
    // so that the tile's logic is in place before the next loop enters the same paths with no
    // logic. When two tiles share a template, the first row visited names the logic.
    for (auto* r : t.tileInfo->GetAllDataRows())
        if (auto* a = t.entityAssets->GetDataRow(r->Id())) out.emplace(a->AssetPath, r->LoginType);
    // Adds the templates no tile row claimed. The empty logic means general checks only, and it
    // also blocks the later emplace calls for the same path; just the assignments can still give
    // it a logic.
    for (auto* r : t.entityAssets->GetAllDataRows())
        out.emplace(r->AssetPath, "");
    // Assets 0 and 2 have no logic column to read, so it is set by hand. Assignment is required:
    // both paths were entered with "" by the loop above, and emplace would leave them that way.
    if (auto* a = t.entityAssets->GetDataRow(0)) out[a->AssetPath] = "Player";
    if (auto* a = t.entityAssets->GetDataRow(2)) out[a->AssetPath] = "GameCamera";
    for (auto* r : t.bullet->GetAllDataRows())
        out[r->EntityAssetPath] = "Bullet";
    // Shell rows may name a template that the bullet rows already entered; emplace leaves such an
    // entry alone, and both carry the logic "Bullet" anyway.
    for (auto* r : t.shell->GetAllDataRows())
        out.emplace(r->EntityAssetPath, "Bullet");
    for (auto* r : t.effect->GetAllDataRows())
        out.emplace(r->EntityAssetPath, r->EffectType);
    for (auto* r : t.enemyWeapon->GetAllDataRows())
        out.emplace(r->EntityAssetPath, r->Type);
    for (auto* r : t.enemy->GetAllDataRows())
        out.emplace(r->SelectEntityPath, "SelectedEffect");
    for (auto* r : t.enemyFov->GetAllDataRows())
        out.emplace(AssetUtility::GetEntityAsset(r->EntityAssetName), "EnemyFov");
    // Skins store a bare asset name, which AssetUtility turns into a path. Assignment makes the
    // body checks win even if the asset table lists the same template with no logic.
    for (auto* r : t.enemySkin->GetAllDataRows())
        out[AssetUtility::GetEntityAsset(r->EntityAssetName)] = "EnemyAnimation";
    for (auto* r : t.playerSkin->GetAllDataRows())
        out[AssetUtility::GetEntityAsset(r->EntityAssetName)] = "PlayerAnimator";
    // The remaining templates come from constants or from paths written out here, not from a table
    // row of their own. The key, bullet and shell use emplace, so a logic found for them earlier
    // stays as it is.
    out[Constant::Setting::GemAssetPath] = "Gem";
    out.emplace(Constant::Setting::KeyAssetPath, "GoldenKey");
    out.emplace(Constant::Setting::BulletAssetPath, "Bullet");
    out.emplace(Constant::Setting::ShellAssetPath, "Bullet");
    out["Assets/GameMain/Entities/Props/LifeBall.prefab"] = "LifeBall";
    out["Assets/GameMain/Entities/CircleEffects/HintEffect.prefab"] = "HintEffect";
    return out;
}
// Returns paths without looking at the disk. The callers test existence, so a missing form is
// reported by name instead of dropping out of the list.
std::vector<std::string> FormTemplates() {
    std::vector<std::string> out;
    for (auto* r : T().uiForm->GetAllDataRows())
        out.push_back(AssetUtility::GetUIFormAsset(r->AssetName));
    return out;
}
std::vector<std::string> StyleAssets() {
    std::vector<std::string> out;
    for (auto* r : T().tileStyle->GetAllDataRows())
        out.push_back(r->AssetPath);
    return out;
}
std::vector<std::string> PlayerSkinAssets() {
    std::vector<std::string> out;
    for (auto* r : T().playerSkin->GetAllDataRows())
        out.push_back(AssetUtility::GetPlayerSkinAsset(r->SkinAssetName));
    return out;
}
std::vector<std::string> EnemySkinAssets() {
    std::vector<std::string> out;
    for (auto* r : T().enemySkin->GetAllDataRows())
        out.push_back(AssetUtility::GetEnemySkinAsset(r->AssetName));
    return out;
}

// The length test comes first because size() - 4 would wrap round for a shorter string.
// "Assets/a.svg" passes; "a.svg" fails on the prefix, "Assets/a.prefab" on the ending, and
// "Assets/a.SVG" too, since letter case counts.
bool IsArtPath(const std::string& s) {
    auto ends = [&](const char* e) { return s.size() > 4 && s.compare(s.size() - 4, 4, e) == 0; };
    return s.rfind("Assets/", 0) == 0 && (ends(".svg") || ends(".png") || ends(".wav") || ends(".ogg"));
}
// Descends through arrays and objects and tests the values, never the keys, so art is found under
// whatever field names it. Numbers, booleans and nulls are passed over. emplace keeps the first
// place that named a path, which is the one shown in messages.
void CollectArt(const json& j, const std::string& where, std::map<std::string, std::string>& out) {
    if (j.is_string()) {
        if (IsArtPath(j.get<std::string>())) out.emplace(j.get<std::string>(), where);
    } else if (j.is_array() || j.is_object()) {
        for (auto& v : j)
            CollectArt(v, where, out);
    }
}

} // namespace

// Every sprite and sound path the content names (path -> the asset or table naming it). The art
// files themselves are made later; their existence is checked by the art's own extension of this
// checker, which reads this list.
std::map<std::string, std::string> ContentArtPaths() {
    // This function stands between two unnamed namespaces so that other translation units can link
    // to it. Moving it into either one would make it local to this file.
    const Tables& t = T();
    std::map<std::string, std::string> out;
    // Paths from table columns go in as they stand, without the IsArtPath test that strings in
    // JSON files get. A mistyped ending in a table thus stays in the list and shows up when it is
    // compared with the manifest, instead of vanishing.
    for (auto* r : t.bullet->GetAllDataRows())
        out.emplace(r->SpriteAssetPath, "Bullet");
    for (auto* r : t.shell->GetAllDataRows())
        out.emplace(r->SpriteAssetPath, "Shell");
    for (auto* r : t.sound->GetAllDataRows())
        out.emplace(r->AssetNamePath, "Sound");
    for (auto* r : t.uiSound->GetAllDataRows())
        out.emplace(r->AssetNamePath, "UISound");
    for (auto* r : t.music->GetAllDataRows())
        out.emplace(r->AssetNamePath, "Music");
    std::vector<std::string> jsonAssets = StyleAssets();
    for (auto& v : {PlayerSkinAssets(), EnemySkinAssets(), FormTemplates()})
        jsonAssets.insert(jsonAssets.end(), v.begin(), v.end());
    for (auto& [path, logic] : EntityTemplates())
        jsonAssets.push_back(path);
    // Takes each entry of the directory, without going into subdirectories, so a new animation
    // file is covered without being listed here. The order is unspecified, which can change the
    // file a shared art path is attributed to but not the set of paths.
    for (auto& entry : fs::directory_iterator(Root() / "Assets/GameMain/Animation"))
        jsonAssets.push_back("Assets/GameMain/Animation/" + entry.path().filename().string());
    // The UI layers (messages, banners, gems) the boot builds under the UI root.
    for (auto& entry : fs::directory_iterator(Root() / "Assets/GameMain/UI/UIItems"))
        jsonAssets.push_back("Assets/GameMain/UI/UIItems/" + entry.path().filename().string());
    // Missing files are skipped because the template and skin tests and the table-id test report
    // them already. Without this check ReadJson would throw and hide the rest of the list. Files
    // that do exist must parse.
    for (auto& path : jsonAssets)
        if (AssetExists(path)) CollectArt(ReadJson(path), path, out);
    return out;
}

namespace {

// ---------------------------------------------------------------------------------------------

TEST(ContentCheck, EveryRowTheGameAsksForIsThere) {
    const Tables& t = T();
    // EXPECT is used in these loops so that one run lists each absent id. Ids 0 and 2 are the ones
    // EntityTemplates treats as the player and the camera; the others are the sprites checked
    // together with the path line.
    for (int id : {0, 2, 3, 700, 701, 702, 703, 704})
        EXPECT_NE(t.entityAssets->GetDataRow(id), nullptr) << id;
    for (int id : kTileIds)
        EXPECT_NE(t.entityAssets->GetDataRow(id), nullptr) << "EntityAssets " << id;
    for (int id = 0; id <= 18; ++id)
        EXPECT_NE(t.effect->GetDataRow(id), nullptr) << "Effect " << id;
    // An enemy id serves as the key in both tables: Enemy holds its numbers and TileInfo its class
    // and walkability. One without the other leaves the enemy half defined.
    for (int id = 400; id <= 408; ++id) {
        EXPECT_NE(t.enemy->GetDataRow(id), nullptr) << "Enemy " << id;
        EXPECT_NE(t.tileInfo->GetDataRow(id), nullptr) << "TileInfo " << id;
    }
    for (int id : {10000, 10001, 10002, 10004})
        EXPECT_NE(t.props->GetDataRow(id), nullptr) << "Props " << id;
    for (int id = 1; id <= 4; ++id)
        EXPECT_NE(t.music->GetDataRow(id), nullptr) << "Music " << id;
    for (int id = 10000; id <= 10013; ++id)
        EXPECT_NE(t.uiSound->GetDataRow(id), nullptr) << "UISound " << id;
    for (int id : kPlayedSoundIds)
        EXPECT_NE(t.sound->GetDataRow(id), nullptr) << "Sound " << id;
    for (int id : kFormIds)
        EXPECT_NE(t.uiForm->GetDataRow(id), nullptr) << "UIForm " << id;
    for (int floor : {10, 11, 12})
        EXPECT_NE(t.tileInfo->GetDataRow(floor), nullptr) << "TileInfo " << floor;

    // Wheel slots 0, 45, ..., 315, each drawable.
    for (int angle = 0; angle <= 315; angle += 45) {
        auto* r = t.reward->GetDataRow(angle);
        // Fatal because the row is read right below. A gap at one angle therefore also leaves the
        // later slots and the rest of this test unchecked in that run.
        ASSERT_NE(r, nullptr) << "Reward " << angle;
        EXPECT_GT(r->Weight, 0) << angle;
        EXPECT_TRUE(r->RewardType == 1 || r->RewardType == 2) << angle;
        // The gem amount matters just for reward type 1. A type 2 slot may have any GemCount and
        // still pass.
        if (r->RewardType == 1) {
            EXPECT_GT(r->GemCount, 0) << angle;
        }
    }
    // Tasks of all five kinds, each with a target the task can reach.
    std::set<int> kinds;
    for (auto* r : t.gameTask->GetAllDataRows()) {
        kinds.insert(r->TypeId);
        EXPECT_GT(r->Reward, 0) << r->Id();
        // The other two kinds, 200 and 500, are left free to have a zero Condition.
        if (r->TypeId == 100 || r->TypeId == 300 || r->TypeId == 400) {
            EXPECT_GT(r->Condition, 0) << r->Id();
        }
    }
    // Comparing whole sets works both ways: a kind with no task fails, and so does a task with a
    // sixth, unknown kind.
    EXPECT_EQ(kinds, (std::set<int>{100, 200, 300, 400, 500}));

    // Levels 0..N-1 without gaps; timed levels among them, never the tutorial or a props lead.
    const int levels = static_cast<int>(t.level->Count());
    EXPECT_GE(levels, 11);
    for (int id = 0; id < levels; ++id)
        EXPECT_NE(t.level->GetDataRow(id), nullptr) << "Level " << id;
    EXPECT_GE(t.limitedTimeLevel->Count(), 1u);
    for (auto* r : t.limitedTimeLevel->GetAllDataRows()) {
        EXPECT_NE(t.level->GetDataRow(r->Id()), nullptr) << "timed level " << r->Id();
        EXPECT_TRUE(r->Id() != 0 && r->Id() != 2 && r->Id() != 4) << "level " << r->Id() << " is never timed";
        EXPECT_GT(r->TotalTime, 10.0f);
    }
    EXPECT_GE(t.playerSkin->Count(), 6u);
    EXPECT_NE(t.playerSkin->GetDataRow(0), nullptr) << "skin 0 is owned from the start";
    EXPECT_GE(t.tileStyle->Count(), 3u);
}

TEST(ContentCheck, IdsBetweenTablesResolve) {
    const Tables& t = T();
    for (auto* e : t.enemy->GetAllDataRows()) {
        SCOPED_TRACE("Enemy " + std::to_string(e->Id()));
        EXPECT_NE(t.enemySkin->GetDataRow(e->SkinID), nullptr);
        EXPECT_NE(t.enemyWeapon->GetDataRow(e->WeaponID), nullptr);
        EXPECT_NE(t.enemyFov->GetDataRow(e->FovID), nullptr);
        EXPECT_TRUE(e->HasPatrolRange) << e->PatrolRange;
        // The player tells the shielded kinds by their skin id.
        const bool shielded = e->Id() >= 405 && e->Id() <= 407;
        // Comparing two truth values checks both directions. Enemy 403 with skin 406 would be
        // taken for shielded when it is not, and enemy 406 with skin 403 the reverse; both fail
        // here.
        EXPECT_EQ(shielded, e->SkinID >= 405 && e->SkinID <= 407);
        EXPECT_GT(e->PatrolSpeed, 0.0f);
        // The training guard, 408, is exempt: it may have zero chase speed and time. The other
        // enemies need both above zero.
        if (e->Id() != 408) {
            EXPECT_GT(e->FollowUpSpeed, 0.0f);
            EXPECT_GT(e->FollowUpTime, 0.0f);
        }
        EXPECT_GE(e->DropGemCount, 0);
    }
    for (auto* w : t.enemyWeapon->GetAllDataRows()) {
        SCOPED_TRACE("EnemyWeapon " + std::to_string(w->Id()));
        EXPECT_NE(t.bullet->GetDataRow(w->BulletId), nullptr);
        EXPECT_NE(t.shell->GetDataRow(w->ShellId), nullptr);
        EXPECT_NE(t.sound->GetDataRow(w->SoundId), nullptr);
        EXPECT_GT(w->BulletCount, 0);
        EXPECT_GT(w->AttackInterval, 0.0f);
    }
    for (auto* f : t.enemyFov->GetAllDataRows()) {
        EXPECT_GT(f->RayCount, 0) << "EnemyFOV " << f->Id();
        EXPECT_GT(f->RayDistance, 0.0f) << "EnemyFOV " << f->Id();
    }
    for (auto* p : t.playerSkin->GetAllDataRows()) {
        SCOPED_TRACE("PlayerSkin " + std::to_string(p->Id()));
        // Each id is looked up on its own, so a failure names the exact sound. An id of 0 gets no
        // special treatment as "none"; it would need a row like the rest.
        for (int s : {p->InjuriedSoundId, p->KillSoundId, p->AppearSoundId, p->RunSoundId, p->DieSoundId})
            EXPECT_NE(t.sound->GetDataRow(s), nullptr) << "sound " << s;
        for (int e : {p->InjuriedEffectId, p->KillEffectId, p->AppearEffectId})
            EXPECT_NE(t.effect->GetDataRow(e), nullptr) << "effect " << e;
    }
    // TileInfo and EntityAssets are joined by equal ids, not by a column. EntityTemplates skips a
    // tile row that has no partner, so this is where such a gap is reported.
    for (auto* r : t.tileInfo->GetAllDataRows())
        EXPECT_NE(t.entityAssets->GetDataRow(r->Id()), nullptr)
            << "TileInfo " << r->Id() << " has no template";
    for (auto* r : t.tileStyle->GetAllDataRows())
        EXPECT_TRUE(AssetExists(r->AssetPath)) << r->AssetPath;
    for (auto* r : t.level->GetAllDataRows())
        EXPECT_TRUE(AssetExists(r->AssetPath)) << r->AssetPath;
}

TEST(ContentCheck, ClassNamesAreGameplayClasses) {
    const Tables& t = T();
    for (auto* r : t.tileInfo->GetAllDataRows()) {
        SCOPED_TRACE("TileInfo " + std::to_string(r->Id()));
        auto it = kTileLogicData.find(r->LoginType);
        // The iterator is dereferenced on the next line, so an unknown class has to stop the test.
        // Later rows are then not examined until the name is put right.
        ASSERT_NE(it, kTileLogicData.end()) << "unknown tile logic " << r->LoginType;
        EXPECT_EQ(r->DataType, it->second) << r->LoginType << " takes " << it->second;
        EXPECT_GE(r->ComplexCount, 1);
        const bool enemyTile = r->Id() >= 400 && r->Id() <= 408;
        // Holds both ways: an id from 400 to 408 must use enemy logic, and no id outside that
        // range may. The map tests recognise enemies by this range alone, so an enemy with another
        // id would be invisible to them.
        EXPECT_EQ(enemyTile, kEnemyLogic.count(r->LoginType) == 1);
        // Enemies walk off their cells and the player walks onto them to strike.
        if (enemyTile) {
            EXPECT_TRUE(r->CanWalk);
        }
        if (r->Id() >= 10 && r->Id() <= 12) {
            EXPECT_EQ(r->LoginType, "Floor");
            EXPECT_TRUE(r->CanWalk);
        }
    }
    // The tutorial checks count tile 408 as the training guard, which is right only while that id
    // keeps this class.
    EXPECT_EQ(t.tileInfo->GetDataRow(408)->LoginType, "NoviceEnemy");
    for (auto* r : t.effect->GetAllDataRows()) {
        SCOPED_TRACE("Effect " + std::to_string(r->Id()));
        auto it = kEffectLogicData.find(r->EffectType);
        ASSERT_NE(it, kEffectLogicData.end()) << "unknown effect logic " << r->EffectType;
        EXPECT_TRUE(it->second.count(r->EffectDataType))
            << r->EffectType << " cannot use " << r->EffectDataType;
        // Data records not in the strict map have no property checks at all. For the others, the
        // leading properties are tested: "SmokeCloudEffectData" has 2, so Property1 and Property2
        // must parse and the other two may hold anything.
        if (auto strict = kStrictEffectProperties.find(r->EffectDataType);
            strict != kStrictEffectProperties.end()) {
            // The array has four entries and the loop runs up to the strict count, so a count
            // above 4 in that map would read past the end. The index starts at 0, hence the +1 in
            // the message.
            const std::string props[] = {r->Property1, r->Property2, r->Property3, r->Property4};
            for (int i = 0; i < strict->second; ++i) {
                float v = 0;
                EXPECT_TRUE(Framework::DataRowReader::ParseFloat(props[i], &v))
                    << "Property" << i + 1 << " '" << props[i] << "'";
            }
        }
    }
    for (auto* r : t.enemyWeapon->GetAllDataRows())
        EXPECT_TRUE(kWeaponLogic.count(r->Type)) << "EnemyWeapon " << r->Id() << ": " << r->Type;
}

TEST(ContentCheck, GroupsAreKnown) {
    const Tables& t = T();
    for (auto* r : t.entityAssets->GetAllDataRows()) {
        EXPECT_TRUE(kEntityGroups.count(r->GroupName)) << "EntityAssets " << r->Id() << ": " << r->GroupName;
        // The level is won when the group "Enemy" is empty: nothing but enemies may be in it.
        EXPECT_EQ(r->GroupName == "Enemy", r->Id() >= 400 && r->Id() <= 408) << "EntityAssets " << r->Id();
    }
    // Keys dropped by the player go to "Props"; the map's keys share the template.
    EXPECT_EQ(t.entityAssets->GetDataRow(500)->GroupName, "Props");
    for (auto* r : t.bullet->GetAllDataRows())
        EXPECT_TRUE(kEntityGroups.count(r->EntityGroupName)) << r->Id();
    for (auto* r : t.enemyWeapon->GetAllDataRows()) {
        EXPECT_TRUE(kEntityGroups.count(r->EntityGroupName)) << r->Id();
        // A weapon is an entity with a group of its own. Placed in "Enemy", it would be counted
        // beside the guard that carries it; the view cones and bodies below are held to the same
        // rule.
        EXPECT_NE(r->EntityGroupName, "Enemy") << "weapon " << r->Id();
    }
    for (auto* r : t.enemyFov->GetAllDataRows()) {
        EXPECT_TRUE(kEntityGroups.count(r->EntityGroupName)) << r->Id();
        EXPECT_NE(r->EntityGroupName, "Enemy") << "view cone " << r->Id();
    }
    for (auto* r : t.enemySkin->GetAllDataRows()) {
        EXPECT_TRUE(kEntityGroups.count(r->EntityGroupName)) << r->Id();
        EXPECT_NE(r->EntityGroupName, "Enemy") << "enemy body " << r->Id();
    }
    for (auto* r : t.playerSkin->GetAllDataRows())
        EXPECT_TRUE(kEntityGroups.count(r->EntityGroupName)) << r->Id();
    for (auto* r : t.uiForm->GetAllDataRows())
        EXPECT_TRUE(kUIGroups.count(r->UIGroupName)) << "UIForm " << r->Id();
    // The covering forms run the level's teardown, which closes the group "Default".
    EXPECT_NE(t.uiForm->GetDataRow(10)->UIGroupName, "Default");
    EXPECT_NE(t.uiForm->GetDataRow(11)->UIGroupName, "Default");
    // The menu is resumed when the settings, wheel or shop close: they pause it, in its group.
    for (int id : {110, 120, 125}) {
        EXPECT_TRUE(t.uiForm->GetDataRow(id)->PauseCoveredUIForm) << id;
        // Compared with the menu's own row, form 100, rather than with a fixed name, so the forms
        // may move to another group as long as they move together.
        EXPECT_EQ(t.uiForm->GetDataRow(id)->UIGroupName, t.uiForm->GetDataRow(100)->UIGroupName) << id;
    }
}

TEST(ContentCheck, TemplatesExistWithWhatTheirLogicNeeds) {
    for (auto& [path, logic] : EntityTemplates()) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(AssetExists(path));
        json tree;
        // The tree is declared before the macro because a variable declared inside it would not be
        // visible afterwards. A parse error is fatal, as the checks below would have nothing to
        // read.
        ASSERT_NO_THROW(tree = ReadJson(path));
        // This pass covers each node of each template, whatever its logic. A component without a
        // "type" reads as "", which is in neither list, so it is reported with its full text.
        Walk(tree, [&](const json& n) {
            if (auto it = n.find("components"); it != n.end()) {
                for (auto& c : *it)
                    EXPECT_TRUE(kEngineComponents.count(c.value("type", "")) ||
                                kGameComponents.count(c.value("type", "")))
                        << c.dump();
            }
            // A layer given as a number is left alone; just names are looked up. A negative result
            // is taken to mean the engine has no layer of that name.
            if (auto l = n.find("layer"); l != n.end() && l->is_string()) {
                EXPECT_GE(Engine::LayerMask::NameToLayer(l->get<std::string>()), 0) << *l;
            }
        });
        if (!logic.empty()) CheckTemplateFor(logic, path);
    }
    for (auto& path : FormTemplates()) {
        EXPECT_TRUE(AssetExists(path)) << path;
        // Asking again keeps a missing form from being reported twice, once as absent and once as
        // a parse error.
        if (AssetExists(path)) {
            EXPECT_NO_THROW(ReadJson(path)) << path;
        }
    }
}

class ContentTemplates : public TestSupport::EngineFixture {};

// Templates whose component types are all registered build into the scene (types that are not
// registered yet are skipped here and caught by the name check above).
TEST_F(ContentTemplates, BuildIntoTheScene) {
    // Registration has to come before the loop. The loop asks ComponentRegistry for each type, so
    // a type registered later would make its templates look unbuildable and they would be skipped
    // without a failure.
    Engine::Physics2D::RegisterComponents();
    Engine::RenderPass::RegisterComponentTypes();
    RunTime::EnemyTypes::RegisterEnemyTypes();
    // Hands Template the engine's own name lookup, the same one the layer check above relies on.
    // It has to be set before the first Instantiate so that layer names can be resolved.
    Engine::Template::SetLayerResolver(
        [](const std::string& name) { return Engine::LayerMask::NameToLayer(name); });
    int built = 0;
    // A local copy of the map, so two more templates can be added for this test alone. Their logic
    // is empty because the value is not used when building.
    auto templates = EntityTemplates();
    // The guards' pop-up marks, made by the marks' holder rather than the entity manager.
    for (const char* mark : {"PopFind", "PopAttention"})
        templates.emplace(std::string("Assets/GameMain/Entities/Enemy/") + mark + ".prefab", "");
    for (auto& [path, logic] : templates) {
        // Starts true and turns false at the first unknown type anywhere in the tree, and stays
        // false. A template with no components at all therefore counts as buildable.
        bool registered = true;
        Walk(ReadJson(path), [&](const json& n) {
            if (auto it = n.find("components"); it != n.end()) {
                for (auto& c : *it)
                    registered = registered && Engine::ComponentRegistry::Has(c.value("type", ""));
            }
        });
        if (!registered) continue;
        Engine::AssetError error;
        Engine::GameObject* go = Engine::Template::Instantiate(path, nullptr, &error);
        EXPECT_NE(go, nullptr) << path << ": " << error.message;
        if (go) {
            Engine::Object::Destroy(go);
            ++built;
        }
    }
    // Without this, a run in which every template was skipped for unregistered types would pass
    // having built nothing.
    EXPECT_GT(built, 0);
}

TEST(ContentCheck, ThePathLineTemplateHasItsLineAndArrow) {
    const std::string path = "Assets/GameMain/Entities/Effects/PathLine.prefab";
    ASSERT_TRUE(AssetExists(path));
    const json tree = ReadJson(path);
    EXPECT_TRUE(HasComponent(tree, "LineRenderer"));
    EXPECT_TRUE(HasComponent(tree, "SortingGroup"));
    // The count has to be checked fatally before element 0 is read on the next line: the tree is
    // const, and reading an absent entry of a const value is undefined.
    ASSERT_GE(ChildCount(tree), 1u) << "the arrow is the first child";
    // The search starts at the first child but covers its descendants, so the sprite may sit on
    // the arrow itself or below it.
    EXPECT_FALSE(RendererNames(tree["children"][0]).empty()) << "the arrow's sprite";
    // The off-screen pointer and the colour blocks draw a sprite of their own.
    const Tables& t = T();
    for (int id : {3, 700, 701, 702, 703, 704}) {
        const auto* row = t.entityAssets->GetDataRow(id);
        ASSERT_NE(row, nullptr) << "EntityAssets " << id;
        // The sprite renderer must be on the root node here, unlike the arrow above, because
        // HasComponent does not look at children.
        EXPECT_TRUE(HasComponent(ReadJson(row->AssetPath), "SpriteRenderer")) << row->AssetPath;
    }
}

TEST(ContentCheck, AnimatorControllersLoad) {
    int loaded = 0;
    for (auto& entry : fs::directory_iterator(Root() / "Assets/GameMain/Animation")) {
        const std::string path = "Assets/GameMain/Animation/" + entry.path().filename().string();
        Engine::AssetError error;
        EXPECT_NE(Engine::AnimatorController::Load(path, &error), nullptr) << path << ": " << error.message;
        // Counts files tried, not files loaded well; failures are already reported by the line
        // above. The minimum after the loop catches a directory that has been emptied.
        ++loaded;
    }
    EXPECT_GE(loaded, 3);
}

TEST(ContentCheck, StylesAndSkinsHaveTheirLayout) {
    // Highest wall variant the maps use (tile id - 200 or - 220): every style must have it.
    int variants = 0;
    // The limit comes from the maps themselves, so adding a level with a higher wall id raises
    // what each style must provide. Both wall ranges feed one number: tile 221 gives 221 - 220 + 1
    // = 2 and tile 203 gives 203 - 200 + 1 = 4, so together they ask for 4 entries.
    for (auto* r : T().level->GetAllDataRows()) {
        auto map = GridMapData::FromJson(ReadJson(r->AssetPath));
        for (auto& cell : map.mapData)
            for (int id : cell.tileIdList) {
                if (id >= 200 && id <= 203) variants = std::max(variants, id - 200 + 1);
                if (id >= 220 && id <= 223) variants = std::max(variants, id - 220 + 1);
            }
    }
    for (auto& path : StyleAssets()) {
        SCOPED_TRACE(path);
        // Not const on purpose of use: reading an absent key from a mutable value inserts null,
        // which fails the is_string and is_array checks below as a plain test failure. On a const
        // value the same read would be undefined.
        json s = ReadJson(path);
        // A file without "kind" is taken as a tile style; just an explicit other kind fails.
        EXPECT_EQ(s.value("kind", "TileStyle"), "TileStyle")
            << "levels need a tile style (map styles have no profile)";
        ASSERT_TRUE(s.contains("postProcessProfile") && s["postProcessProfile"].is_object());
        for (const char* f : {"floorBoth", "floorInSide", "floorOutSide"})
            EXPECT_TRUE(s[f].is_string()) << f;
        ASSERT_TRUE(s["weakWallList"].is_array());
        EXPECT_GE(static_cast<int>(s["weakWallList"].size()), variants)
            << "both wall kinds draw from weakWallList";
        for (auto& w : s["weakWallList"])
            EXPECT_TRUE(w["frontFace"].is_string() && w["SideFace"].is_string());
        // Only the type is checked, with no minimum length, because the wall variants are drawn
        // from the other list.
        EXPECT_TRUE(s["soliWallList"].is_array());
        ASSERT_TRUE(s["GameStartDoor"].is_array());
        EXPECT_GE(s["GameStartDoor"].size(), 3u) << "front, upper side, right side";
        for (const char* list : {"squareBox", "rectangularBox"}) {
            const json& l = s["boxSpriteList"][list];
            ASSERT_TRUE(l.is_array() && !l.empty()) << list;
            // A random pick never draws the last of two or more: that entry must repeat a drawn one.
            if (l.size() >= 2) {
                // Compares each entry but the last with the last. [a, b, a] passes since the final
                // a repeats the first; [a, b] fails because b would never appear. A single entry
                // skips this check.
                bool repeats = false;
                for (std::size_t i = 0; i + 1 < l.size(); ++i)
                    repeats = repeats || l[i] == l.back();
                EXPECT_TRUE(repeats) << list << ": the last entry is never drawn";
            }
        }
        EXPECT_TRUE(s["aroundWalls"]["corner"].is_string() && s["aroundWalls"]["edge"].is_string());
    }
    for (auto& path : PlayerSkinAssets()) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(AssetExists(path));
        json s = ReadJson(path);
        EXPECT_GT(s.value("MoveSpeed", 0.0f), 0.0f);
        EXPECT_GT(s.value("MaxHP", 0.0f), 0.0f);
        EXPECT_FALSE(s.value("Explain", "").empty());
        EXPECT_TRUE(s["Head"].is_string() && s["Foot"].is_string());
        // Three entries match the three renderers "Body0", "Body1" and "Body2" that
        // CheckTemplateFor requires in the player and enemy bodies.
        EXPECT_EQ(s["Body"].size(), 3u);
    }
    for (auto& path : EnemySkinAssets()) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(AssetExists(path));
        json s = ReadJson(path);
        EXPECT_TRUE(s["Head"].is_string() && s["Foot"].is_string() && s["Weapon"].is_string());
        EXPECT_EQ(s["Body"].size(), 3u);
    }
}

TEST(ContentCheck, ArtManifestListsEveryNamedArtFile) {
    const auto named = ContentArtPaths();
    std::set<std::string> listed;
    std::istringstream in(ReadAsset("Assets/GameMain/ArtManifest.txt"));
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines starting with '#' are layout for human readers and name no file.
        if (line.empty() || line[0] == '#') continue;
        auto tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << "no description: " << line;
        // The path is the text before the first tab. Without a tab, find gives npos and substr
        // takes the whole line, so the entry is still compared after its missing description is
        // reported.
        listed.insert(line.substr(0, tab));
    }
    // The two loops together demand equal sets. This one finds art the content names but the
    // manifest lacks; the next finds leftover entries, for example after a sprite was renamed in a
    // template.
    for (auto& [path, where] : named)
        EXPECT_TRUE(listed.count(path)) << path << " (named by " << where << ") is not in the manifest";
    for (auto& path : listed)
        EXPECT_TRUE(named.count(path)) << path << " is in the manifest but named by nothing";
}

// ---- maps

struct LevelMap {
    int level = 0;
    std::string path;
    GridMapData data;
    GameGrid grid;
};
// Reads and parses the maps afresh on each call. The tests get copies of their own, so marking
// blocked cells in one grid cannot leak into another test.
std::vector<LevelMap> Maps() {
    std::vector<LevelMap> out;
    for (auto* r : T().level->GetAllDataRows()) {
        LevelMap m;
        m.level = r->Id();
        m.path = r->AssetPath;
        m.data = GridMapData::FromJson(ReadJson(r->AssetPath));
        m.grid = m.data.GetGameGridMap();
        out.push_back(std::move(m));
    }
    return out;
}
// Cells stay walkable unless a tile on them blocks (TileInfo CanWalk false).
void MarkBlocked(GameGrid& grid) {
    for (int x = 0; x < grid.GetLength(0); ++x)
        for (int y = 0; y < grid.GetLength(1); ++y) {
            auto& cell = grid.At(x, y);
            // Resets the cell before looking at its tiles, so the result does not depend on
            // earlier state and calling this twice is harmless. One blocking tile is enough to
            // close a cell; a floor beneath it does not reopen it. Ids with no TileInfo row are
            // ignored here and reported by the map test.
            cell.SetCanWalk(true);
            for (int id : cell.TileIdList)
                if (auto* info = T().tileInfo->GetDataRow(id); info && !info->CanWalk) cell.SetCanWalk(false);
        }
}

TEST(ContentCheck, EveryMapHasFloorsOneDoorAndKnownTiles) {
    for (auto& m : Maps()) {
        SCOPED_TRACE(m.path);
        int doors = 0;
        GameGridPos door;
        for (int x = 0; x < m.grid.GetLength(0); ++x)
            for (int y = 0; y < m.grid.GetLength(1); ++y) {
                const auto& ids = m.grid.At(x, y).TileIdList;
                int floors = 0;
                for (int id : ids) {
                    // Adds 1 when the comparison is true. A cell holding 11 and 601 counts one
                    // floor; a cell with 10 and 12 counts two and fails, as does a cell with just
                    // a wall.
                    floors += id >= 10 && id <= 12;
                    EXPECT_NE(T().tileInfo->GetDataRow(id), nullptr)
                        << "tile " << id << " at " << x << "," << y;
                    if (id == kDoor) {
                        ++doors;
                        door = {x, y};
                    }
                }
                EXPECT_EQ(floors, 1) << "cell " << x << "," << y;
            }
        // Must be exactly one before the position is used: with none, door was never set, and with
        // several it holds the last one visited.
        ASSERT_EQ(doors, 1);
        MarkBlocked(m.grid);
        // Contains guards the At call below, since a door in the top row has no cell above it to
        // ask about.
        ASSERT_TRUE(m.grid.Contains(door.x, door.y + 1)) << "the player walks in to the cell above the door";
        EXPECT_TRUE(m.grid.At(door.x, door.y + 1).CanWalk());
    }
}

// Groups the cells of a multi-cell tile id as level loading does: the first untaken cell (in
// y-then-x order) starts an object, which takes later untaken cells within k cells of it.
TEST(ContentCheck, MultiCellObjectsFormWhole) {
    for (auto& m : Maps()) {
        SCOPED_TRACE(m.path);
        // Filled with y in the outer loop and x in the inner one, because grouping depends on the
        // order of the cells. Swapping the loops could pair them differently from the game.
        std::map<int, std::vector<GameGridPos>> cellsById;
        for (int y = 0; y < m.grid.GetLength(1); ++y)
            for (int x = 0; x < m.grid.GetLength(0); ++x)
                for (int id : m.grid.At(x, y).TileIdList)
                    cellsById[id].push_back({x, y});
        for (auto& [id, cells] : cellsById) {
            // An id without a TileInfo row counts as single-cell and is skipped; the
            // floor-and-door test is the one that reports it.
            const int k = T().tileInfo->GetDataRow(id) ? T().tileInfo->GetDataRow(id)->ComplexCount : 1;
            if (k == 1) continue;
            SCOPED_TRACE("tile " + std::to_string(id));
            // Five cells of a two-cell tile leave a remainder of 1 and fail here, before grouping
            // is tried.
            ASSERT_EQ(cells.size() % static_cast<std::size_t>(k), 0u)
                << "a cell count that is no multiple of " << k << " shows nothing";
            // Calls the level loader's own grouping, so the test judges the objects the game would
            // really form rather than a copy of the rule.
            auto objects = LoadSceneState::GroupCells(cells, k);
            // A right total is not enough: cells too far apart to be grouped are left out. With k
            // = 2 and four cells, two objects are needed; a single one covers just two cells and
            // fails.
            ASSERT_EQ(objects.size() * static_cast<std::size_t>(k), cells.size())
                << "a cell is left without its object";
            // The builder pairs cells greedily: objects closer than three cells could swap cells.
            for (std::size_t a = 0; a < objects.size(); ++a)
                for (std::size_t b = a + 1; b < objects.size(); ++b)
                    for (auto& ca : objects[a])
                        for (auto& cb : objects[b])
                            EXPECT_GE(GameGridPos::Distance(ca, cb), 3.0f)
                                << "objects at " << ca.x << "," << ca.y << " and " << cb.x << "," << cb.y
                                << " are closer than three cells";
            for (auto& object : objects) {
                // Two-cell boxes: the two cells share a side (the box turns upright when they share x).
                if (k == 2) {
                    // The sum of the x and y differences is 1 only for cells that share a side.
                    // (2, 3) and (3, 3) give 1; the diagonal pair (2, 3) and (3, 4) gives 2 and
                    // fails, though the two touch at a corner.
                    EXPECT_EQ(std::abs(object[0].x - object[1].x) + std::abs(object[0].y - object[1].y), 1)
                        << object[0].x << "," << object[0].y << " with " << object[1].x << "," << object[1].y;
                }
            }
        }
    }
}

TEST(ContentCheck, EveryEnemyCanBeReachedFromTheDoor) {
    for (auto& m : Maps()) {
        SCOPED_TRACE(m.path);
        // The path search reads walkability from the grid, so the marks have to be set first.
        // Enemy tiles do not block their own cells, because the class test requires CanWalk for
        // them, so an enemy's cell can be the goal.
        MarkBlocked(m.grid);
        // Empty until a door is found, so a map without one stops at the assertion below instead
        // of searching from a default position.
        std::optional<GameGridPos> entry;
        std::vector<GameGridPos> enemies;
        for (int x = 0; x < m.grid.GetLength(0); ++x)
            for (int y = 0; y < m.grid.GetLength(1); ++y)
                for (int id : m.grid.At(x, y).TileIdList) {
                    if (id == kDoor) entry = GameGridPos(x, y + 1);
                    if (id >= 400 && id <= 408) enemies.push_back({x, y});
                }
        ASSERT_TRUE(entry);
        EXPECT_FALSE(enemies.empty()) << "a level without enemies can never be won";
        for (auto& e : enemies)
            EXPECT_TRUE(AStart::FindPathFormEigh(*entry, e, m.grid).has_value())
                << "enemy at " << e.x << "," << e.y;
    }
}

// Every tile kind of the TileInfo table, every wall variant and guard kind among them, stands in
// some level, so none of them goes unplayed (and unchecked by the level replays).
TEST(ContentCheck, EveryTileKindIsUsedByALevel) {
    // Gathers ids over all maps together, so a tile needs to appear in just one level. The check
    // runs from the table to the maps; ids in a map with no table row are caught by the
    // floor-and-door test.
    std::set<int> used;
    for (auto& m : Maps())
        for (auto& cell : m.data.mapData)
            used.insert(cell.tileIdList.begin(), cell.tileIdList.end());
    for (auto* info : T().tileInfo->GetAllDataRows())
        EXPECT_TRUE(used.count(info->Id())) << "tile " << info->Id() << " is in no level";
}

TEST(ContentCheck, LevelsFitTheModesThatPlayThem) {
    auto maps = Maps();
    // Counts appearances, not cells, so the same id listed twice in one cell counts as two.
    auto count = [&](const LevelMap& m, int tile) {
        int n = 0;
        for (auto& cell : m.data.mapData)
            for (int id : cell.tileIdList)
                n += id == tile;
        return n;
    };
    // Returns a pointer into maps, valid as long as that vector is neither changed nor destroyed.
    // An unknown level gives null, which is why each level is asserted before use.
    auto find = [&](int level) -> const LevelMap* {
        for (auto& m : maps)
            if (m.level == level) return &m;
        return nullptr;
    };
    // The tutorial script: only training guards, the first at (7, 8) facing away from the door,
    // the second at (3, 13) walked to (4, 11) past (3, 12) and (3, 11); the player waits at (5, 16).
    // A third keeps watch, so every click of the script finds its guard.
    const LevelMap* tutorial = find(0);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(count(*tutorial, 408), 3);
    for (int id = 400; id <= 407; ++id)
        EXPECT_EQ(count(*tutorial, id), 0) << id;
    EXPECT_TRUE(tutorial->grid.At(7, 8).HasTile(408));
    EXPECT_TRUE(tutorial->grid.At(3, 13).HasTile(408));
    // Works on a copy because find returns a const map, while MarkBlocked writes to the grid it is
    // given.
    GameGrid g = tutorial->grid;
    MarkBlocked(g);
    // The scripted steps are fixed positions, so the map has to keep them free. A wall placed on
    // (3, 11), for example, fails here rather than stranding the guard halfway.
    const std::vector<GameGridPos> open = {{3, 12}, {3, 11}, {4, 11}, {5, 16}};
    for (auto& c : open)
        EXPECT_TRUE(g.At(c.x, c.y).CanWalk()) << c.x << "," << c.y;
    // No training guard anywhere else.
    for (auto& m : maps)
        if (m.level != 0) {
            EXPECT_EQ(count(m, 408), 0) << m.path;
        }
    // The props leads point at a golden key (level 2) and a gem chest (level 4).
    ASSERT_NE(find(2), nullptr);
    ASSERT_NE(find(4), nullptr);
    EXPECT_GE(count(*find(2), 500), 1);
    EXPECT_GE(count(*find(4), 502), 1);
}

} // namespace
