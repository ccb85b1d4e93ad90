/*
 * Gives a UI group its own canvas, sorted at DepthFactor times the group's depth, and stretches
 * its rectangle. The depth is kept in m_Depth, so SetDepth and Start may come in either order.
 */
#include "GameMain/Scripts/UI/UGuiGroupHelper.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace RunTime {

void UGuiGroupHelper::Awake() {
    auto* canvas = GetComponent<Engine::Canvas>();
    m_CachedCanvas = canvas ? canvas : gameObject()->AddComponent<Engine::Canvas>();
    if (!GetComponent<Engine::GraphicRaycaster>()) gameObject()->AddComponent<Engine::GraphicRaycaster>();
}

void UGuiGroupHelper::Start() {
    if (m_CachedCanvas) {
        m_CachedCanvas->SetOverrideSorting(true);
        m_CachedCanvas->SetSortingOrder(DepthFactor * m_Depth);
    }
    auto* rect = Engine::RectTransform::Of(gameObject());
    if (!rect) rect = gameObject()->AddComponent<Engine::RectTransform>();
    rect->Stretch();
}

// Before Awake there is no canvas and only the number is stored; Start applies it later.
void UGuiGroupHelper::SetDepth(int depth) {
    m_Depth = depth;
    if (m_CachedCanvas) {
        m_CachedCanvas->SetOverrideSorting(true);
        m_CachedCanvas->SetSortingOrder(DepthFactor * depth);
    }
}

} // namespace RunTime
