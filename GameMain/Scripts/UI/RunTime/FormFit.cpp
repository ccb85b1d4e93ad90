#include "GameMain/Scripts/UI/RunTime/FormFit.h"

#include "Engine/Core/Mathf.h"
#include "Engine/Core/Rect.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/RectTransform.h"

namespace RunTime {

void FormFit::Between(Engine::RectTransform& node, const Engine::Rect& content, float top, float bottom) {
    constexpr float slack = 0.5f; // pixels of rounding that do not count
    if (content.height <= 0 || top <= bottom) return;
    if (content.yMax() <= top + slack && content.yMin() >= bottom - slack) return;
    Engine::Transform* t = node.transform();
    // Screen pixels per unit of the node's anchored position.
    float unit = t->parent() ? t->parent()->lossyScale().y : 1.0f;
    if (unit <= 0) return;
    float k = Engine::Mathf::Min(1.0f, (top - bottom) / content.height);
    float pivotY = t->position().y;
    // The content's centre after scaling about the pivot, moved to the band's centre.
    float centre = pivotY + k * (content.center().y - pivotY);
    float shift = ((top + bottom) / 2 - centre) / unit;
    Engine::Vector3 s = t->localScale();
    t->SetLocalScale(Engine::Vector3(s.x * k, s.y * k, s.z));
    node.SetAnchoredPosition(node.anchoredPosition() + Engine::Vector2(0, shift));
}

} // namespace RunTime
