#pragma once
// Where the game's forms live: the root UI canvas (720 × 1440 reference, kept across scene
// loads) with the form groups of the UIForm table under it, lowest first: "Default" (the
// level's and the menu's forms), "Cover" (loading and fade) and "Dialog", and the layers of the
// screen messages and flying gems between the first two. Also names the game's
// form logic and widget classes for the form templates. The boot sequence runs both once.
namespace Engine {
class Canvas;
class Scene;
} // namespace Engine

namespace Framework {
class UIComponent;
}

namespace RunTime {

class GameUISetup {
public:
    // Layers under the root canvas, made from the templates of the same name in UI/UIItems.
    static constexpr const char* LayerTextEffects = "TextEffects";
    static constexpr const char* LayerGems = "Gems";
    static constexpr int LayerSortingOrder = 9000;

    // Form logic and widget types by the names the templates give ("GameForm", "CusButton").
    static void RegisterComponents();
    // Creates the root canvas and the groups (a second call finds them made).
    static void CreateUIRoot(Engine::Scene& scene, Framework::UIComponent& ui);
    // Scales the root canvas so the whole 720 × 1440 design fits the screen: by width on screens
    // narrower than the design, by height on wider ones. Refitted every frame.
    static void FitRootCanvas(Engine::Canvas& canvas);
};

} // namespace RunTime
