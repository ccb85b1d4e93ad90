#pragma once
// Base of every game form. When a form instance is set up it gets a canvas of its own (so the
// form manager can give it a depth), anchors itself to the screen's safe area, moved inward by
// the form's margins (in canvas units), and stretches a child named "BackGround" back over the
// whole screen, scaled so that a picture drawn at the design aspect covers it. Forms keep content
// clear of notches while their backdrop still fills the screen.
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Scene/WeakRef.h"
#include "Framework/UI/UIFormLogic.h"

#include <string>
#include <vector>

namespace Engine {
class Canvas;
class Transform;
class CanvasGroup;
class RectTransform;
} // namespace Engine

namespace RunTime {

class GUIForm : public Framework::UIFormLogic {
public:
    // The safe-area maths, for one screen. Anchors are fractions of the screen; offsets are in
    // canvas units and stretch a child of the form back to the full screen.
    struct SafePanel {
        Engine::Vector2 anchorMin, anchorMax;
        Engine::Vector2 offsetMin, offsetMax;
    };
    static SafePanel ComputeSafePanel(const Engine::Rect& safeArea, Engine::Vector2 screenPixels,
                                      float canvasScale, Engine::Vector2 rootSize, Engine::Vector2 addPixels,
                                      Engine::Vector2 subPixels);
    // Uniform scale of a background of the given size (canvas units) that keeps the design aspect,
    // so that it covers a screen of the given aspect (width over height).
    static float BackgroundScale(Engine::Vector2 backgroundSize, float screenAspect, float designAspect);

    // The first node of that name under root, depth first (root itself included), or null.
    static Engine::Transform* FindChild(Engine::Transform* root, const std::string& name);
    // Every node of that name under root.
    static std::vector<Engine::Transform*> FindChildren(Engine::Transform* root, const std::string& name);

    Engine::Vector2 SafeAreaAddPixels() const { return _safeAreaAddPixels; }
    Engine::Vector2 SafeAreaSubPixels() const { return _safeAreaSubPixels; }
    bool IsHaveBG() const { return _isHaveBG; }
    float DesignAspect() const { return fDesingWHPer; }

    // Template fields: safeAreaAddPixels, safeAreaSubPixels ([x, y]).
    void Deserialize(const nlohmann::json& fields) override;

protected:
    void OnInit(const Framework::UserData& userData) override;

    // Anchors the node to the safe rectangle (with this form's margins).
    void Panel2Safe(Engine::RectTransform* rect);
    // Stretches a node under the form back over the whole screen.
    void Panel2Full(Engine::RectTransform* rect);

    Engine::WeakRef<Engine::Canvas> _parentCanvas;
    Engine::WeakRef<Engine::CanvasGroup> _canvasGroup;
    Engine::WeakRef<Engine::RectTransform> _root;
    Engine::WeakRef<Engine::RectTransform> _self;

private:
    void InitPanel();

    Engine::Vector2 _safeAreaAddPixels;
    Engine::Vector2 _safeAreaSubPixels;
    bool _panelInit = false;
    Engine::Vector2 _anchorMin, _anchorMan;
    bool _panelSafe = false;
    Engine::Vector2 _offsetMin, _offsetMax;
    float fDesingWHPer = 0.5f;
    bool _isHaveBG = false;
};

} // namespace RunTime
