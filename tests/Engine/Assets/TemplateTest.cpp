/*
 * Builds game objects from JSON trees, some read from prefab files under the test data root and
 * some written inline, and checks the objects, the callback order and the error text. A probe
 * component writes its callbacks to one shared event list, so a test can compare the whole
 * sequence with what it expects. The fixture empties that list, registers the probe and installs a
 * layer-name resolver before each test. Failed builds must return null, explain themselves through
 * an AssetError or the log, and leave the scene empty.
 */
#include "Engine/Assets/Template.h"
#include "AssetsTestSupport.h"
#include "support/EngineFixture.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Holds events in call order across all probes, so one comparison covers a whole tree. It outlives
// a test, which is why SetUp empties it.
std::vector<std::string> g_events;

struct Probe : Behaviour {
    std::string label;
    // Both at() and get() throw, on a missing key and on a value that is not a string. That makes
    // a component without a label fail in its own reading, before any event is recorded.
    void Deserialize(const nlohmann::json& f) override {
        label = f.at("label").get<std::string>();
        g_events.push_back("fields " + label);
    }
    void Awake() override {
        // The whole tree is there when the first one wakes.
        Transform* root = transform()->root();
        // Only a root named "Root" is checked; other trees count as whole. The three paths cover a
        // grandchild, the nested template and an inactive child, so a probe woken too early adds
        // "(tree incomplete)" and breaks the event comparison.
        bool whole = root->gameObject()->name() != "Root" ||
                     (root->Find("Body/Weapon") && root->Find("LeftGun") && root->Find("Hidden"));
        g_events.push_back("awake " + label + (whole ? "" : " (tree incomplete)"));
    }
    // Gives a discarded tree a visible trace: a "destroy" entry after a failed build would mean a
    // part had already come to life.
    void OnDestroy() override { g_events.push_back("destroy " + label); }
};

class TemplateTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
        ComponentRegistry::Register<Probe>("Probe");
        // Knows a single name: "Bullet" gives 8. The -1 for other names is what leads to the
        // "unknown layer" error.
        Template::SetLayerResolver([](const std::string& n) { return n == "Bullet" ? 8 : -1; });
    }
    void TearDown() override {
        // The resolver is static state of Template, so it is taken out here; otherwise the next
        // user would inherit this one, or the throwing one that a test below installs.
        Template::SetLayerResolver(nullptr);
        EngineFixture::TearDown();
    }
    // As a member it is in place before SetUp and lasts until after TearDown, so relative
    // "Assets/..." paths resolve against the test data throughout.
    TestSupport::ScopedProjectRoot root{TestSupport::TestDataRoot()};
};

} // namespace

TEST_F(TemplateTest, BuildsTheTreeWithFieldsAndWakesItOnceComplete) {
    AssetError e;
    GameObject* go = Template::Instantiate("Assets/Test/Tree.prefab", nullptr, &e);
    ASSERT_NE(go, nullptr) << e.message;
    EXPECT_EQ(go->name(), "Root");
    EXPECT_EQ(go->tag(), "Enemy");
    EXPECT_EQ(go->layer(), 3);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 0));
    EXPECT_NEAR(go->transform()->eulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 1));

    Transform* weapon = go->transform()->Find("Body/Weapon");
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->gameObject()->layer(), 8);
    EXPECT_EQ(weapon->gameObject()->tag(), "Untagged");
    EXPECT_EQ(weapon->GetComponent<Probe>()->label, "weapon");

    Transform* hidden = go->transform()->Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    // Find returns inactive children too, so the missing "awake hidden" in the list below comes
    // from the inactive state and not from a missing object.
    EXPECT_FALSE(hidden->gameObject()->activeSelf());

    // The nested template, renamed and moved by the referring node, under the root.
    Transform* gun = go->transform()->Find("LeftGun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->gameObject()->tag(), "Gun");
    EXPECT_EQ(gun->localPosition(), Vector3(-1, 0, 0));
    EXPECT_EQ(gun->GetComponent<Probe>()->label, "gun");

    // Every field is read before anything wakes; inactive parts stay asleep.
    EXPECT_EQ(g_events, (std::vector<std::string>{"fields root", "fields body", "fields weapon",
                                                  "fields hidden", "fields gun", "awake root", "awake body",
                                                  "awake weapon", "awake gun"}));
    // Cached: the same parsed tree comes back.
    EXPECT_EQ(Template::Load("Assets/Test/Tree.prefab"), Template::Load("Assets/Test/Tree.prefab"));
}

// An inactive root still gets its fields at once, but its Awake waits for the first
// SetActive(true).
TEST_F(TemplateTest, UnderAParentAndInactiveRoot) {
    GameObject* holder = scene().CreateGameObject("Holder");
    // The JSON library turns a brace list of string-led pairs into an object and other lists into
    // an array, so the extra braces make "components" an array with one object.
    nlohmann::json tree = {
        {"name", "Thing"}, {"active", false}, {"components", {{{"type", "Probe"}, {"label", "t"}}}}};
    GameObject* go = Template::Instantiate(tree, "inline", holder->transform());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->parent(), holder->transform());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(g_events, std::vector<std::string>{"fields t"});
    go->SetActive(true);
    EXPECT_EQ(g_events.back(), "awake t");
}

TEST_F(TemplateTest, FailuresNameAssetAndNodeAndLeaveNothingBehind) {
    struct Case {
        nlohmann::json tree;
        // Compared as a prefix, so an entry may stop where the wording of another library begins,
        // as the one ending in "component 'Probe': " does.
        std::string message;
    };
    using nlohmann::json;
    // Each message gives the asset, then the node path from the root, such as R/B/A for a
    // grandchild. 4294967297 is 2^32 + 1 and would turn into a valid layer 1 if cut to 32 bits, so
    // the range has to be checked on the wide value. A fault found inside a nested template is
    // reported under that template's own path, as the Loop case shows.
    const Case cases[] = {
        {json::parse(R"({"name":"R","components":[{"type":"Probe","label":"r"}],
                          "children":[{"name":"B","children":[{"name":"A","components":[{"type":"Nope"}]}]}]})"),
         "t.prefab: R/B/A: unknown component type 'Nope'"},
        {json::parse(R"({"name":"R","position":[1]})"),
         "t.prefab: R: 'position' must be an array of 2 or 3 numbers"},
        {json::parse(R"({"name":"R","scale":"big"})"),
         "t.prefab: R: 'scale' must be an array of 2 or 3 numbers"},
        {json::parse(R"({"name":"R","rotation":[0,0,1]})"),
         "t.prefab: R: 'rotation' must be a number (degrees about z)"},
        {json::parse(R"({"name":"R","layer":"Nowhere"})"), "t.prefab: R: unknown layer 'Nowhere'"},
        {json::parse(R"({"name":"R","layer":40})"), "t.prefab: R: layer 40 is out of range 0..31"},
        {json::parse(R"({"name":"R","layer":4294967297})"),
         "t.prefab: R: layer 4294967297 is out of range 0..31"},
        {json::parse(R"({"name":"R","layer":-1})"), "t.prefab: R: layer -1 is out of range 0..31"},
        {json::parse(R"({"name":"R","active":1})"), "t.prefab: R: 'active' must be true or false"},
        {json::parse(R"({"name":"R","components":{"type":"Probe"}})"),
         "t.prefab: R: 'components' must be an array"},
        {json::parse(R"({"name":"R","components":[{"label":"x"}]})"),
         "t.prefab: R: a component must be an object with a string 'type'"},
        // The component's own reading fails (label missing) after part of the tree was built.
        {json::parse(R"({"name":"R","components":[{"type":"Probe","label":"r"}],
                          "children":[{"name":"C","components":[{"type":"Probe"}]}]})"),
         "t.prefab: R/C: component 'Probe': "},
        {json::parse(R"({"name":"R","children":[{"template":"Assets/Test/none.prefab"}]})"),
         "t.prefab: R: template 'Assets/Test/none.prefab': Assets/Test/none.prefab: file not found"},
        {json::parse(R"({"name":"R","children":[{"template":"Assets/Test/Loop.prefab"}]})"),
         "Assets/Test/Loop.prefab: R/Loop: template 'Assets/Test/Loop.prefab' includes itself"},
        {json::parse(R"([1, 2])"), "t.prefab: (root): a node must be a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Earlier cases leave "fields" entries behind, so each case starts from an empty list.
        g_events.clear();
        AssetError e;
        EXPECT_EQ(Template::Instantiate(c.tree, "t.prefab", nullptr, &e), nullptr);
        EXPECT_EQ(e.message.substr(0, c.message.size()), c.message);
        // Some cases fail after a valid part has been built, so this checks that the part is
        // removed again.
        EXPECT_EQ(scene().ObjectCount(), 0u);
        // rfind with position 0 matches only at the start, which makes it a "begins with" test.
        for (auto& ev : g_events)
            EXPECT_EQ(ev.rfind("fields", 0), 0u) << ev; // nothing woke or died
    }
    // From an asset, and logged when no error slot is given.
    EXPECT_EQ(Template::Instantiate("Assets/Test/BadType.prefab"), nullptr);
    EXPECT_TRUE(
        log.ContainsError("Assets/Test/BadType.prefab: Root/Body/Arm: unknown component type 'Nope'"));
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(TemplateTest, DeepExplodingOrThrowingTreesFailAsBuildErrors) {
    using nlohmann::json;
    AssetError e;
    // 10,500 levels: the expansion must stop before the stack does.
    json deep = {{"name", "L"}};
    // Each pass makes the tree so far the only child of a new node. Moving it avoids copying a
    // growing tree on every pass.
    for (int i = 0; i < 10500; ++i)
        deep = {{"name", "L"}, {"children", json::array({std::move(deep)})}};
    EXPECT_EQ(Template::Instantiate(deep, "t.prefab", nullptr, &e), nullptr);
    // Searched for and not compared whole, because the node path comes before it.
    EXPECT_NE(e.message.find(": the tree is nested deeper than 64 levels"), std::string::npos) << e.message;

    // Ten children, each the next file: 111,111 nodes from five small files.
    fs::path dir = fs::temp_directory_path() / ("qb-templates-" + std::to_string(::getpid()));
    // The process id in the directory name keeps test runs at the same time out of each other's
    // files.
    fs::create_directories(dir / "Assets" / "Bomb");
    // Files 0 to 3 each refer ten times to the next one and file 4 holds ten leaves: 1 + 10 + 100
    // + 1,000 + 10,000 + 100,000 nodes. The nesting stays far below 64 levels, so only the node
    // limit can stop this build.
    for (int k = 0; k < 5; ++k) {
        json children = json::array();
        for (int c = 0; c < 10; ++c)
            children.push_back(k < 4 ? json{{"template", "Assets/Bomb/" + std::to_string(k + 1) + ".prefab"}}
                                     : json{{"name", "leaf"}});
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before it is loaded.
        std::ofstream(dir / "Assets" / "Bomb" / (std::to_string(k) + ".prefab"))
            << json{{"children", children}};
    }
    {
        // Lives only in this block, so the project root no longer points at the directory when it
        // is removed.
        TestSupport::ScopedProjectRoot bombRoot{dir.string()};
        EXPECT_EQ(Template::Instantiate("Assets/Bomb/0.prefab", nullptr, &e), nullptr);
        EXPECT_NE(e.message.find("the tree has more than 10000 nodes"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.rfind("Assets/Bomb/", 0), 0u) << e.message;
    }
    fs::remove_all(dir);
    EXPECT_EQ(scene().ObjectCount(), 0u);

    // An exception that is not the builder's own still ends as an error naming the template.
    Template::SetLayerResolver([](const std::string&) -> int { throw std::runtime_error("resolver broke"); });
    // The layer is given by name, which forces a call to the throwing resolver. A numeric layer
    // would not show the conversion of the exception.
    EXPECT_EQ(Template::Instantiate(json{{"name", "R"}, {"layer", "Bullet"}}, "t.prefab", nullptr, &e),
              nullptr);
    EXPECT_EQ(e.message, "t.prefab: resolver broke");
    EXPECT_EQ(e.path, "t.prefab");
}
