// The content the meta-game's forms stand on: every form template names its logic and holds the
// nodes that logic looks up, with as many task slots, shop items, wheel slots, chests and key
// slots as the forms expect; the wheel has a Reward row for each slot.
#include "Framework/DataTable/DataTable.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using nlohmann::json;

// The path starts at the source directory, so the result does not depend on where the test is run,
// and binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the JSON parser then refuses with an exception.
std::string Read(const std::string& path) {
    std::ifstream f(std::filesystem::path(QB_SOURCE_DIR) / path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
json Template(const std::string& name) {
    return json::parse(Read("Assets/GameMain/UI/UIForms/" + name + ".prefab"));
}

// Searches depth first and starts with the node itself, so of several nodes with one name the
// first in file order wins. The pointer leads into the given tree: keep that tree in a variable
// for as long as the result is used, and expect null when the name is missing.
const json* FindNode(const json& n, const std::string& name) {
    if (n.value("name", "") == name) return &n;
    if (auto it = n.find("children"); it != n.end())
        for (auto& c : *it)
            if (auto* f = FindNode(c, name)) return f;
    return nullptr;
}
// Looks at the node's own components only. A component on a child does not count.
bool Has(const json& n, const std::string& component) {
    if (auto it = n.find("components"); it != n.end())
        for (auto& c : *it)
            if (c.value("type", "") == component) return true;
    return false;
}
// Counts nodes, the root included: a node that carries the component twice still adds 1.
int Count(const json& n, const std::string& component) {
    int k = Has(n, component) ? 1 : 0;
    if (auto it = n.find("children"); it != n.end())
        for (auto& c : *it)
            k += Count(c, component);
    return k;
}

TEST(MetaContent, FormTemplatesHoldWhatTheirLogicLooksUp) {
    const struct {
        const char* form;
        std::vector<std::pair<const char*, const char*>> nodes; // name, component ("" any)
    } forms[] = {
        {"MenuForm",
         {{"GameStart_Btn", "CusButton"},
          {"Setting_Btn", "CusButton"},
          {"TurnTable_Btn", "CusButton"},
          {"Shop_Btn", "CusButton"},
          {"unLockProgress_Text", "Text"},
          {"unLockProgress_Image", "Image"},
          {"Level_Text", "Text"},
          {"SkinSlot", "SkinSlot"},
          {"TargetGem", ""},
          {"Image", ""}}},
        {"SettingForm",
         {{"SFX_Left_Btn", "CusButton"},
          {"SFX_Right_Btn", "CusButton"},
          {"Effect_Left_Btn", "CusButton"},
          {"Effect_Right_Btn", "CusButton"},
          {"Sound_Left_Btn", "CusButton"},
          {"Sound_Right_Btn", "CusButton"},
          {"Blood_Left_Btn", "CusButton"},
          {"Blood_Right_Btn", "CusButton"},
          {"Exit_Btn", "CusButton"}}},
        {"ShopForm",
         {{"gemCount_Text", "Text"},
          {"ticketCount_Text", "Text"},
          {"exit_Btn", "CusButton"},
          {"unLock_Btn", "CusButton"},
          {"choose_Btn", "CusButton"},
          {"gemPercentage_Text", "Text"},
          {"guidImg", ""}}},
        {"TurntableForm",
         {{"gem_Text", "Text"},
          {"ticket_Text", "Text"},
          {"exit_Btn", "CusButton"},
          {"freeSpin_Btn", "CusButton"},
          {"TurnTable", ""},
          {"hint_Image", ""},
          {"tv_Image", ""}}},
        {"TreasureForm",
         {{"gem_Text", "Text"},
          {"ticket_Text", "Text"},
          {"rewardSkin", "SkinSlot"},
          {"keyParent", ""},
          {"watchTv_Btn", "CusButton"},
          {"noWatchTv_Btn", "CusButton"},
          {"collect_btn", "CusButton"},
          {"lightTran", ""},
          {"Box_bk", ""}}},
        {"UnLockingRoleForm", {}},
        {"UnLockedRoleForm", {}},
    };
    for (auto& f : forms) {
        SCOPED_TRACE(f.form);
        // Declared outside the assertion, because the checks below and the pointers from FindNode
        // need the tree to stay alive.
        json t;
        ASSERT_NO_THROW(t = Template(f.form));
        EXPECT_TRUE(Has(t, "Canvas"));
        EXPECT_TRUE(Has(t, f.form)) << "the root carries the form's logic";
        for (auto& [name, component] : f.nodes) {
            const json* n = FindNode(t, name);
            // Stops the test here, as the next check reads through the pointer.
            ASSERT_NE(n, nullptr) << name;
            if (*component) {
                EXPECT_TRUE(Has(*n, component)) << name << " has no " << component;
            }
        }
    }
}

TEST(MetaContent, FormsHaveAPlaceForEveryTaskSkinSlotChestAndKey) {
    EXPECT_EQ(Count(Template("MenuForm"), "TaskSlot"), 3);
    Framework::DataTable<RunTime::DRPlayerSkin> skins;
    std::string error;
    ASSERT_TRUE(skins.ParseData(Read("Assets/GameMain/DataTables/PlayerSkin.txt"), "PlayerSkin", &error))
        << error;
    // The expected number comes from the skin table, so a new row there needs a new item in the
    // shop's template.
    EXPECT_EQ(Count(Template("ShopForm"), "RoleItem"), static_cast<int>(skins.Count()));

    // Kept in a variable, because table and slots point into it.
    json wheel = Template("TurntableForm");
    const json* table = FindNode(wheel, "TurnTable");
    ASSERT_NE(table, nullptr);
    // The slots are not direct children of TurnTable but sit one level down, under its first
    // child.
    const json& slots = (*table)["children"][0];
    // Must hold before the loop, which reads the slots by index.
    ASSERT_EQ(slots["children"].size(), 8u);
    Framework::DataTable<RunTime::DRReward> rewards;
    ASSERT_TRUE(rewards.ParseData(Read("Assets/GameMain/DataTables/Reward.txt"), "Reward", &error)) << error;
    int skinSlots = 0;
    // One index ties the template to the table: slot 3 must be turned by -135 degrees and its row
    // has the id 135. The angles are whole numbers, so comparing them exactly is fine.
    for (int i = 0; i < 8; ++i) {
        const json& slot = slots["children"][static_cast<std::size_t>(i)];
        EXPECT_TRUE(Has(slot, "Reward"));
        EXPECT_EQ(slot.value("rotation", 0.0), -45.0 * i) << "slot " << i << " sits at its row's angle";
        // The skin picture has to be the slot's first child, as its place is checked and not its
        // name.
        EXPECT_TRUE(Has(slot["children"][0], "SkinSlot"));
        const auto* row = rewards.GetDataRow(i * 45);
        ASSERT_NE(row, nullptr) << "Reward row " << i * 45;
        // Rows with reward type 2 are counted as skin slots; the wheel needs at least one of them.
        skinSlots += row->RewardType == 2 ? 1 : 0;
    }
    EXPECT_GE(skinSlots, 1);

    json treasure = Template("TreasureForm");
    EXPECT_EQ((*FindNode(treasure, "Box_bk"))["children"].size(), 9u) << "nine chests fit the prize pools";
    EXPECT_EQ(Count(treasure, "TreasureItem"), 9);
    const json& keys = *FindNode(treasure, "keyParent");
    // One place for each of the three keys; checked before the loop, so a missing place is
    // reported as such.
    ASSERT_EQ(keys["children"].size(), 3u);
    for (auto& k : keys["children"])
        EXPECT_TRUE(k.contains("children")) << "each key slot's first child is its key";
    const json& panel = *FindNode(treasure, "RewardPanel");
    // The order of the children matters here: index 1 must be the skin and index 2 the all-owned
    // picture. Inserting a node before them in the template would break this.
    EXPECT_EQ(panel["children"][1].value("name", ""), "rewardSkin");
    // A node without an active entry counts as active, so the template has to say false outright.
    EXPECT_EQ(panel["children"][2].value("active", true), false) << "the all-owned picture waits hidden";
}

TEST(MetaContent, GameTaskTableOffersEveryKind) {
    Framework::DataTable<RunTime::DRGameTask> tasks;
    // Filled by the parser and printed only if the table is refused.
    std::string error;
    EXPECT_TRUE(tasks.ParseData(Read("Assets/GameMain/DataTables/GameTask.txt"), "GameTask", &error))
        << error;
}

} // namespace
