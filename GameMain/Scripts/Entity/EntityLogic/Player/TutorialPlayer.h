#pragma once
// The player of the tutorial level. A touch only counts on a tap hint: it hides the hint's
// sprites and points at the guard beside the hint, or at the hint itself; any other touch points
// at nothing. Walking into a hint moves the tutorial on (the hint's next step).
#include "GameMain/Scripts/Entity/EntityLogic/Player/Player.h"

namespace RunTime {

class TutorialPlayer : public Player {
public:
    Engine::Transform* RayCheckTouch(const Engine::Vector3& screenPos) override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

} // namespace RunTime
