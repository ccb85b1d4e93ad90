#pragma once
// Small look-ups the meta-game's forms and widgets share: a component on a named node under a
// root (depth first, the root included, inactive nodes too) and showing or hiding a node.
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include <functional>

namespace RunTime::FormNodes {

template <class T> T* Find(Engine::Transform* root, const char* name) {
    Engine::Transform* t = GUIForm::FindChild(root, name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

inline Engine::Transform* Node(Engine::Transform* root, const char* name) {
    return GUIForm::FindChild(root, name);
}

template <class T> void Show(T* node, bool visible) {
    if (node) node->gameObject()->SetActive(visible);
}

// Runs fn on every click of the button (a missing button is skipped).
inline void OnClick(CusButton* button, std::function<void()> fn) {
    if (button) button->onClick.AddListener([fn = std::move(fn)](const Framework::UserData&) { fn(); });
}

// The node's world position (where a gem icon starts or lands), or the origin without one.
inline Engine::Vector3 WorldPosition(const Engine::Transform* node) {
    return node ? node->position() : Engine::Vector3();
}

} // namespace RunTime::FormNodes
