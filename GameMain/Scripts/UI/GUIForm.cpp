/*
 * Works out a form's placement from the screen and canvas sizes during set-up. OnInit gathers the
 * canvas, root size and design aspect, then Panel2Safe moves the form's anchors and Panel2Full
 * pushes the backdrop out again. Both draw on one set of anchors and offsets that InitPanel fills
 * on first use, so the margins have to be read and the root canvas fitted before either is called.
 */
#include "GameMain/Scripts/UI/GUIForm.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Screen.h"
#include "Engine/UI/UIFields.h"
#include "GameMain/Scripts/UI/GameUISetup.h"
#include <nlohmann/json.hpp>

namespace RunTime {

using Engine::Vector2;

// Margins are in canvas units, so s turns them into pixels before they join the safe rectangle. On
// a 1080 by 2160 screen with a safe top of 2070, s of 1.5 and a top margin of 20, the upper anchor
// is (2070 - 30) / 2160, about 0.944. With a root 1440 high the offset is then 80 units, the 120
// lost pixels over 1.5.
GUIForm::SafePanel GUIForm::ComputeSafePanel(const Engine::Rect& safe, Vector2 screen, float s,
                                             Vector2 rootSize, Vector2 add, Vector2 sub) {
    SafePanel p;
    float W = screen.x > 0 ? screen.x : 1.0f;
    float H = screen.y > 0 ? screen.y : 1.0f;
    p.anchorMin = Vector2((safe.xMin() + add.x * s) / W, (safe.yMin() + add.y * s) / H);
    p.anchorMax =
        Vector2((safe.xMin() + safe.width - sub.x * s) / W, (safe.yMin() + safe.height - sub.y * s) / H);
    p.offsetMin = Vector2(-rootSize.x * p.anchorMin.x, -rootSize.y * p.anchorMin.y);
    p.offsetMax = Vector2((1 - p.anchorMax.x) * rootSize.x, (1 - p.anchorMax.y) * rootSize.y);
    return p;
}

float GUIForm::BackgroundScale(Vector2 size, float screenAspect, float design) {
    if (size.x <= 0 || size.y <= 0 || design <= 0) return 1.0f;
    // The picture fits inside the rectangle at the design aspect, and the scale makes up the gap
    // left on one axis. With design 0.5, an 864 by 1440 background holds a 720 by 1440 picture and
    // needs 1.2; a 720 by 1600 one needs 800 / 720, about 1.11.
    if (screenAspect > design) return (size.x / design) / size.y;
    return design * size.y / size.x;
}

Engine::Transform* GUIForm::FindChild(Engine::Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name() == name) return root;
    for (Engine::Transform* c : root->children())
        if (Engine::Transform* t = FindChild(c, name)) return t;
    return nullptr;
}

// The search goes on below a match, so nested nodes of the same name are returned too, parents
// before children.
std::vector<Engine::Transform*> GUIForm::FindChildren(Engine::Transform* root, const std::string& name) {
    std::vector<Engine::Transform*> out;
    if (!root) return out;
    if (root->gameObject()->name() == name) out.push_back(root);
    for (Engine::Transform* c : root->children())
        for (Engine::Transform* t : FindChildren(c, name))
            out.push_back(t);
    return out;
}

void GUIForm::Deserialize(const nlohmann::json& fields) {
    Engine::UIFields::Read(fields, "GUIForm", "safeAreaAddPixels", _safeAreaAddPixels);
    Engine::UIFields::Read(fields, "GUIForm", "safeAreaSubPixels", _safeAreaSubPixels);
}

void GUIForm::OnInit(const Framework::UserData& userData) {
    UIFormLogic::OnInit(userData);
    Engine::GameObject* go = gameObject();
    if (!go->GetComponent<Engine::Canvas>()) go->AddComponent<Engine::Canvas>();
    if (!go->GetComponent<Engine::GraphicRaycaster>()) go->AddComponent<Engine::GraphicRaycaster>();
    auto* self = Engine::RectTransform::Of(go);
    if (!self) self = go->AddComponent<Engine::RectTransform>();

    Engine::Rect safe = Engine::Screen::safeArea();
    float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    self->SetAnchoredPosition(Vector2::zero());
    self->SetSizeDelta(Vector2::zero());
    if (W > 0 && H > 0)
        self->SetAnchors(Vector2(safe.xMin() / W, safe.yMin() / H),
                         Vector2(safe.xMax() / W, safe.yMax() / H));

    _parentCanvas = go->GetComponentInParent<Engine::Canvas>();
    Engine::Canvas* rootCanvas = _parentCanvas ? _parentCanvas->rootCanvas() : nullptr;
    // A form may be set up before the canvas has been laid out this frame; the maths below needs
    // the canvas at the screen's size.
    if (rootCanvas) {
        GameUISetup::FitRootCanvas(*rootCanvas);
        rootCanvas->FitToScreen();
    }
    _root = rootCanvas ? rootCanvas->rectTransform() : nullptr;
    _self = self;
    _isHaveBG = transform()->Find("BackGround") != nullptr;
    if (rootCanvas) {
        Vector2 ref = rootCanvas->referenceResolution();
        if (ref.y > 0) fDesingWHPer = ref.x / ref.y;
    }

    Panel2Safe(self);
    if (_isHaveBG) Panel2Full(Engine::RectTransform::Of(transform()->Find("BackGround")->gameObject()));
}

// _panelInit makes this a one-time calculation: later changes to the screen or margins do not
// reach the stored values. Without a canvas it falls back to scale 1 and the screen's pixels as
// root size, which keeps the units consistent.
void GUIForm::InitPanel() {
    if (_panelInit) return;
    float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    float s = _parentCanvas ? _parentCanvas->scaleFactor() : 1.0f;
    Vector2 rootSize = _root ? _root->rect().size() : Vector2(W, H);
    SafePanel p = ComputeSafePanel(Engine::Screen::safeArea(), Vector2(W, H), s, rootSize, _safeAreaAddPixels,
                                   _safeAreaSubPixels);
    _anchorMin = p.anchorMin;
    _anchorMan = p.anchorMax;
    _offsetMin = p.offsetMin;
    _offsetMax = p.offsetMax;
    _panelInit = true;
}

void GUIForm::Panel2Safe(Engine::RectTransform* rect) {
    if (!rect) return;
    InitPanel();
    rect->SetAnchors(_anchorMin, _anchorMan);
    _panelSafe = true;
}

void GUIForm::Panel2Full(Engine::RectTransform* rect) {
    if (!rect) return;
    InitPanel();
    rect->SetOffsetMin(_offsetMin);
    rect->SetOffsetMax(_offsetMax);
    float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    float aspect = H > 0 ? W / H : fDesingWHPer;
    // The size is read after the offsets are set, as they change the rectangle the scale is based
    // on.
    float scale = BackgroundScale(rect->rect().size(), aspect, fDesingWHPer);
    rect->transform()->SetLocalScale(Engine::Vector3(scale, scale, scale));
}

} // namespace RunTime
