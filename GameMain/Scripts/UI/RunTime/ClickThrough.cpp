/*
 * Turns a press on this object into a full tap on the buttons under the same point. It raycasts at
 * the press position, skips itself and whatever carries no CusButton, and sends each button its
 * own down, up and click.
 */
#include "GameMain/Scripts/UI/RunTime/ClickThrough.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "GameMain/Scripts/UI/RunTime/CusButton.h"
#include <algorithm>
#include <vector>

namespace RunTime {

void ClickThrough::OnPointerDown(Engine::PointerEventData& e) {
    auto* rect = Engine::RectTransform::Of(gameObject());
    if (!rect || !rect->ContainsScreenPoint(e.position)) return;
    Engine::PointerEventData pass;
    pass.pointerId = -1;
    pass.position = e.position;
    pass.pressPosition = e.position;
    pass.clickTime = e.clickTime;
    pass.clickCount = e.clickCount;
    std::vector<Engine::GameObject*> sent;
    for (auto& hit : Engine::EventSystem::RaycastAll(e.position)) {
        Engine::GameObject* go = hit.gameObject.Get();
        if (!go || go == gameObject() || !go->GetComponent<CusButton>()) continue;
        // One object can be hit more than once, and a second tap would run its action twice.
        if (std::find(sent.begin(), sent.end(), go) != sent.end()) continue;
        sent.push_back(go);
        // A handler may destroy the button, so the weak reference is tested before each later
        // event.
        Engine::WeakRef<Engine::GameObject> target(go);
        Engine::ExecuteEvents::Execute(go, pass, Engine::PointerEventType::Down);
        // The release too, so the button does not stay pressed after the tap.
        if (target) Engine::ExecuteEvents::Execute(go, pass, Engine::PointerEventType::Up);
        if (target) Engine::ExecuteEvents::Execute(go, pass, Engine::PointerEventType::Click);
    }
}

} // namespace RunTime
