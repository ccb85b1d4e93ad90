#pragma once
// The view cone a guard casts on the floor, and the switch of its colour: normal while the guard
// patrols, the alert colour while it attacks or chases. It sits on the guard's "FOVLighr" child
// beside a GeometryRenderer and redraws the cone every frame as a filled fan from the guard's
// field of view, cut short where walls, the start door, boxes and chests stand.
//
// The floor cone is drawn from the level grid rather than from physics rays: those blockers never
// move while they stand, and on the grid their hits are the same as the physics world's at a
// small part of the cost. The sight test itself still casts through physics, where the player,
// the gate and grass are.
//
// Template fields: "default" and "change" colours.
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Scene/Behaviour.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include <vector>

namespace Engine {
class GeometryRenderer;
}

namespace RunTime {

class FieldOfView_Sector : public Engine::Behaviour {
public:
    // state: the alert colour (else the normal one); bFollow: the next attack shows no "found" mark.
    void ChangeColor(bool state, bool bFollow);
    bool GetCurState() const { return curState; }
    bool IsAlertColor() const { return _alert; }
    const Engine::Color& CurrentColor() const { return _alert ? _change : _default; }

    // Distance along dir (a unit vector) from origin to the first standing blocker of the grid, at
    // most maxDistance. A ray that starts inside a blocker gives 0.
    static float CastOnGrid(const GameGrid& grid, Engine::Vector2 origin, Engine::Vector2 dir,
                            float maxDistance);
    // Rebuilds the fan now (what LateUpdate does).
    void Redraw();

    void Awake() override;
    void LateUpdate() override;
    void Deserialize(const nlohmann::json& fields) override;

private:
    Engine::GeometryRenderer* light = nullptr;
    Engine::Color _default{1, 1, 1, 0.22f};
    Engine::Color _change{1, 0.25f, 0.2f, 0.3f};
    bool curState = false;
    bool _alert = false;
    std::vector<Engine::Vector2> _rim;
};

} // namespace RunTime
