/*
 * Builds the canvas tree that the game's forms are drawn in and keeps it scaled to the screen.
 * RegisterComponents comes first, because CreateUIRoot instantiates layer templates and templates
 * find their classes by registered name. CreateUIRoot then makes the root, the effect layers and
 * the form groups, each behind a check of its own, so a repeated call fills in just what is
 * absent. FitRootCanvas is shared by that set-up, by RootCanvasFit on each update and by forms
 * that need the scale early.
 */
#include "GameMain/Scripts/UI/GameUISetup.h"

#include "Engine/Assets/Template.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Screen.h"
#include "Framework/UI/UIComponent.h"
#include "GameMain/Scripts/Component/GemComponent.h"
#include "GameMain/Scripts/Component/TextEffectComponent.h"
#include "GameMain/Scripts/UI/ClearEnemyText.h"
#include "GameMain/Scripts/UI/DefeatText.h"
#include "GameMain/Scripts/UI/DialogForm.h"
#include "GameMain/Scripts/UI/FadeForm.h"
#include "GameMain/Scripts/UI/FailForm.h"
#include "GameMain/Scripts/UI/GameForm.h"
#include "GameMain/Scripts/UI/LeadForm.h"
#include "GameMain/Scripts/UI/LoadingForm.h"
#include "GameMain/Scripts/UI/MetaForms.h"
#include "GameMain/Scripts/UI/RunTime/ClickThrough.h"
#include "GameMain/Scripts/UI/RunTime/CommonButton.h"
#include "GameMain/Scripts/UI/RunTime/CurrentRole.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include "GameMain/Scripts/UI/RunTime/UIAnimation.h"
#include "GameMain/Scripts/UI/SuccessForm.h"
#include "GameMain/Scripts/UI/TipsForm.h"
#include "GameMain/Scripts/UI/UGuiGroupHelper.h"
#include "GameMain/Scripts/UI/UnLockedRoleForm.h"
#include "GameMain/Scripts/UI/UnLockingRoleForm.h"
#include "GameMain/Scripts/UI/UpdateResourceForm.h"
#include "GameMain/Scripts/UIGem/GemItem.h"
#include "GameMain/UI/UIItems/TextEffect.h"
#include <string>

namespace RunTime {

namespace {
// Sits on the root canvas and picks the scaling axis again on each update, so a resized or rotated
// screen is followed without an event.
class RootCanvasFit : public Engine::Behaviour {
public:
    void Update() override {
        if (auto* canvas = GetComponent<Engine::Canvas>()) GameUISetup::FitRootCanvas(*canvas);
    }
};
} // namespace

void GameUISetup::FitRootCanvas(Engine::Canvas& canvas) {
    float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    Engine::Vector2 ref = canvas.referenceResolution();
    // Before the screen has a size, or with no reference height, the match is left as it was and
    // the divisions below are not reached.
    if (W <= 0 || H <= 0 || ref.y <= 0) return;
    // 1 scales by height, 0 by width. The reference 720 / 1440 is 0.5: a 1080 by 2400 screen
    // (0.45) takes the width, a 1536 by 2048 one (0.75) the height. By width the latter would
    // scale by 2.13 and need 3072 pixels of height for the design.
    canvas.SetMatchWidthOrHeight(W / H > ref.x / ref.y ? 1.0f : 0.0f);
}

// The strings are the names the templates give, so renaming a class must leave its string alone
// unless the templates change with it.
void GameUISetup::RegisterComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<GUIForm>("GUIForm");
    ComponentRegistry::Register<DialogForm>("DialogForm");
    ComponentRegistry::Register<LoadingForm>("LoadingForm");
    ComponentRegistry::Register<FadeForm>("FadeForm");
    ComponentRegistry::Register<LeadForm>("LeadForm");
    ComponentRegistry::Register<GameForm>("GameForm");
    ComponentRegistry::Register<SuccessForm>("SuccessForm");
    ComponentRegistry::Register<FailForm>("FailForm");
    ComponentRegistry::Register<LimitedTimeForm>("LimitedTimeForm");
    ComponentRegistry::Register<ShieldTipsForm>("ShieldTipsForm");
    ComponentRegistry::Register<InsufficientDiamondsTipsForm>("InsufficientDiamondsTipsForm");
    ComponentRegistry::Register<UnLockingRoleForm>("UnLockingRoleForm");
    ComponentRegistry::Register<UnLockedRoleForm>("UnLockedRoleForm");
    ComponentRegistry::Register<UpdateResourceForm>("UpdateResourceForm");
    ComponentRegistry::Register<UGuiGroupHelper>("UGuiGroupHelper");
    ComponentRegistry::Register<TextEffectComponent>("TextEffectComponent");
    ComponentRegistry::Register<TextEffect>("TextEffect");
    ComponentRegistry::Register<ClearEnemyText>("ClearEnemyText");
    ComponentRegistry::Register<DefeatText>("DefeatText");
    ComponentRegistry::Register<GemComponent>("GemComponent");
    ComponentRegistry::Register<GemItem>("GemItem");
    ComponentRegistry::Register<CusButton>("CusButton");
    ComponentRegistry::Register<ClickThrough>("ClickThrough");
    ComponentRegistry::Register<UIAnimation>("UIAnimation");
    ComponentRegistry::Register<CommonButton>("CommonButton");
    ComponentRegistry::Register<CurrentRole>("CurrentRole");
    MetaForms::RegisterComponents();
}

void GameUISetup::CreateUIRoot(Engine::Scene& scene, Framework::UIComponent& ui) {
    constexpr const char* kRootName = "UI Root";
    // The root outlives scene loads, so it is looked up by name before one is made.
    Engine::GameObject* rootObject = scene.Find(kRootName);
    if (!rootObject) {
        auto* rect = Engine::RectTransform::Create(scene, kRootName);
        rootObject = rect->gameObject();
        scene.DontDestroyOnLoad(rootObject);
        FitRootCanvas(*rootObject->AddComponent<Engine::Canvas>());
        rootObject->AddComponent<RootCanvasFit>();
        rootObject->AddComponent<Engine::GraphicRaycaster>();
        ui.SetInstanceRoot(rect->transform());
    }
    // The message and gem layers draw above the level's forms and below the covering ones.
    for (const char* layer : {LayerTextEffects, LayerGems}) {
        std::string asset = std::string("Assets/GameMain/UI/UIItems/") + layer + ".prefab";
        // Checked layer by layer, so one whose template failed to load is tried again by a later
        // call.
        if (GUIForm::FindChild(rootObject->transform(), layer)) continue;
        Engine::GameObject* go = Engine::Template::Instantiate(asset, rootObject->transform());
        if (!go) continue; // logged with the asset path by the template loader
        auto* canvas = go->GetComponent<Engine::Canvas>();
        if (!canvas) canvas = go->AddComponent<Engine::Canvas>();
        // A nested canvas takes its order from its parent unless it overrides sorting, so without
        // this the order below would have no effect.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(LayerSortingOrder);
    }
    const struct {
        const char* name;
        int depth;
    } groups[] = {{"Default", 0}, {"Cover", 1}, {"Dialog", 2}};
    for (auto& g : groups) {
        // A group that is refused, such as one already there, is skipped, and its root keeps the
        // layout it has.
        if (!ui.AddUIGroup(g.name, g.depth)) continue;
        // Group roots span the whole canvas, so forms anchor to the screen.
        if (Engine::Transform* root = ui.GetUIGroup(g.name)->Root()) {
            Engine::GameObject* go = root->gameObject();
            auto* rect = Engine::RectTransform::Of(go);
            if (!rect) rect = go->AddComponent<Engine::RectTransform>();
            rect->Stretch();
        }
    }
}

} // namespace RunTime
