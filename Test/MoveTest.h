#pragma once
// Developer tool: compares three ways of moving an object to its right when isMove is ticked:
// a 2D body's velocity, a linear interpolation and a capped step toward a point.
#include "Engine/Scene/Behaviour.h"

namespace Test {

enum class MoveType { Rigidbody2D = 0, Lerp = 1, MoveTowards = 2 };

class MoveTest : public Engine::Behaviour {
public:
    MoveType moveType = MoveType::Rigidbody2D;
    bool isMove = false;
    float moveTime = 0;

    void Update() override;
    // Template fields: moveType (0, 1, 2), isMove, moveTime.
    void Deserialize(const nlohmann::json& fields) override;

private:
    Engine::Routine MoveByBody();
    Engine::Routine MoveByLerp();
    // Never ends: it holds the object at the capped step until stopped.
    Engine::Routine MoveByMoveTowards();
};

} // namespace Test
