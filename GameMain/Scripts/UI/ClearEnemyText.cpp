/*
 * Switches the Image components and leaves the child objects active.
 */
#include "GameMain/Scripts/UI/ClearEnemyText.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/Image.h"

namespace RunTime {

// Null when the child or its Image is missing; ShowLook then skips that picture.
Engine::Image* ClearEnemyText::Render(int child) const {
    Engine::Transform* t = transform()->childCount() > child ? transform()->GetChild(child) : nullptr;
    return t ? t->gameObject()->GetComponent<Engine::Image>() : nullptr;
}

void ClearEnemyText::ShowLook(bool white) {
    if (auto* w = Render(0)) w->SetEnabled(white);
    if (auto* g = Render(1)) g->SetEnabled(!white);
}

} // namespace RunTime
