// The content check of the game's own form templates: each names its form class on its root and
// has the children that class looks up, with the components it reads from them, and builds.
#include "Engine/Assets/Template.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Framework/Base/TypeName.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/Utility/AssetUtility.h"
#include "UI/FormFixture.h"
#include <map>
#include <vector>

using namespace RunTime;

namespace {

// What a looked-up child must offer: a component on the node itself, a parent between it and the
// root, or, for Node, just its presence.
enum class Needs { Node, Text, Image, CusButton, Button, Parent };
struct Child {
    const char* name;
    Needs needs;
};

// Each key serves as asset name, table name and class name. The lists follow the names the form
// classes look up, so a new lookup in a class needs its entry here. An empty list still checks the
// root's class and that the template builds.
const std::map<std::string, std::vector<Child>> kForms = {
    {"DialogForm",
     {{"BackGround", Needs::Node},
      {"Title", Needs::Text},
      {"Message", Needs::Text},
      {"Mode1", Needs::Node},
      {"Mode2", Needs::Node},
      {"Mode3", Needs::Node},
      {"ConfirmButton", Needs::CusButton},
      {"CancelButton", Needs::CusButton},
      {"OtherButton", Needs::CusButton}}},
    {"LoadingForm", {{"ProgressBar", Needs::Image}}},
    {"FadeForm", {{"BackGround", Needs::Image}}},
    {"LeadForm", {{"OnclickBtn", Needs::Button}, {"FingerImg", Needs::Node}, {"ShowText", Needs::Text}}},
    {"LimitedTimeForm", {}},
    {"ShieldTipsForm", {}},
    {"InsufficientDiamondsTipsForm", {}},
    {"GameForm",
     {{"EnemyCount", Needs::Text}, {"Countdown", Needs::Parent}, {"ToFrontPageBtn", Needs::CusButton}}},
    {"SuccessForm",
     {{"GemCount", Needs::Text},
      {"TicketCount", Needs::Text},
      {"KeyParent", Needs::Node},
      {"Light", Needs::Parent},
      {"Reward", Needs::Text},
      {"ShowReward", Needs::Text},
      {"WatchTvBtn", Needs::CusButton},
      {"Pointer", Needs::Parent},
      {"NoWatchTvBtn", Needs::CusButton},
      {"StartTran", Needs::Node},
      {"TargetTran", Needs::Node}}},
    {"FailForm",
     {{"Progress", Needs::Image},
      {"Point", Needs::Node},
      {"Time", Needs::Text},
      {"WatchTVBtn", Needs::CusButton},
      {"NeetNotBtn", Needs::CusButton}}},
};

// Templates that are not forms: they have no table row and no form class on the root, so their
// children alone are checked.
const std::map<std::string, std::vector<Child>> kLayers = {
    {"TextEffects",
     {{"Messages", Needs::Node}, {"ClearEnemyText", Needs::Node}, {"DefeatText", Needs::Node}}},
    {"Gems", {{"GemItemRoot", Needs::Node}}},
};

class FormTemplates : public TestSupport::FormHarness {
protected:
    // Builds the template outside the form system and inspects the result. An empty logic name
    // skips the class check. A fatal failure leaves this call but not the test, so the caller goes
    // on with the next template and one run can report several broken ones.
    void Check(const std::string& path, const std::vector<Child>& children, const std::string& logic) {
        SCOPED_TRACE(path);
        Engine::AssetError error;
        Engine::GameObject* go = Engine::Template::Instantiate(path, nullptr, &error);
        ASSERT_NE(go, nullptr) << error.message;
        if (!logic.empty()) {
            auto* form = go->GetComponent<GUIForm>();
            ASSERT_NE(form, nullptr) << "no form class on the root";
            // The dynamic type's name has to contain the form's name, so a namespace in front of
            // it does no harm, while a plain GUIForm on the root of GameForm fails.
            EXPECT_NE(Framework::TypeName(typeid(*form)).find(logic), std::string::npos);
        }
        for (auto& c : children) {
            // All nodes of that name are returned and each is checked, so a second node with the
            // same name but without the component fails too.
            auto found = GUIForm::FindChildren(go->transform(), c.name);
            ASSERT_FALSE(found.empty()) << "missing child '" << c.name << "'";
            for (Engine::Transform* t : found) {
                Engine::GameObject* n = t->gameObject();
                switch (c.needs) {
                case Needs::Text:
                    EXPECT_NE(n->GetComponent<Engine::Text>(), nullptr) << c.name;
                    break;
                case Needs::Image:
                    EXPECT_NE(n->GetComponent<Engine::Image>(), nullptr) << c.name;
                    break;
                case Needs::CusButton:
                    EXPECT_NE(n->GetComponent<CusButton>(), nullptr) << c.name;
                    break;
                case Needs::Button:
                    EXPECT_NE(n->GetComponent<Engine::Button>(), nullptr) << c.name;
                    break;
                case Needs::Parent:
                    // The class works on this node's parent; directly under the root, that would
                    // be the whole form.
                    EXPECT_NE(t->parent(), go->transform()) << c.name << " needs a parent of its own";
                    break;
                case Needs::Node:
                    break;
                }
            }
        }
        // Removed at once and not at the end of a frame, since no frame is stepped between
        // templates and the objects would pile up in the scene.
        Engine::Object::DestroyImmediate(go);
    }
};

TEST_F(FormTemplates, EveryFormHasWhatItsClassLooksUp) {
    auto* table = GameEntry::DataTable()->GetDataTable<DRUIForm>();
    for (auto& [name, children] : kForms) {
        const DRUIForm* row = nullptr;
        // The table is searched by asset name because the keys here are names, not row ids. A form
        // without a row could not be opened by id, so a missing row ends the test.
        for (auto* r : table->GetAllDataRows())
            if (r->AssetName == name) row = r;
        ASSERT_NE(row, nullptr) << name;
        Check(AssetUtility::GetUIFormAsset(name), children, name);
    }
    for (auto& [name, children] : kLayers)
        Check("Assets/GameMain/UI/UIItems/" + name + ".prefab", children, "");
    // The single items that are built by copy have no listed children, so this shows just that
    // they can be built.
    Check("Assets/GameMain/UI/UIItems/TextEffect.prefab", {}, "");
    Check("Assets/GameMain/UI/UIItems/GemItem.prefab", {}, "");
}

} // namespace
