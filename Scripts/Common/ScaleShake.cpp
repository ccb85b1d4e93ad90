/*
 * Each frame moves the scale a fraction of the remaining way to the current target, so the pulse
 * slows as it nears it.
 */
#include "Scripts/Common/ScaleShake.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Scene/Transform.h"
#include <nlohmann/json.hpp>

void ScaleShake::Update() {
    float now = Engine::Time::time();
    // m_endTime starts at 0, so the first frame with a time above 0 already flips the direction:
    // with the defaults the object shrinks first.
    if (now > m_endTime) {
        isScalingUp = !isScalingUp;
        m_endTime = now + cycleTime;
    }
    // A 0.02 second frame covers 2% of the remaining gap.
    const Engine::Vector3& target = isScalingUp ? bigScale : smallScale;
    // Lerp clamps the frame time to 0..1: a long frame lands on the target, never past it.
    transform()->SetLocalScale(
        Engine::Vector3::Lerp(transform()->localScale(), target, Engine::Time::deltaTime()));
}

void ScaleShake::Deserialize(const nlohmann::json& f) {
    Engine::RenderJson::Read(f, "cycleTime", cycleTime);
    Engine::RenderJson::Read(f, "isScalingUp", isScalingUp);
    if (auto it = f.find("smallScale"); it != f.end())
        smallScale = Engine::RenderJson::ToVector3(*it, "smallScale");
    if (auto it = f.find("bigScale"); it != f.end())
        bigScale = Engine::RenderJson::ToVector3(*it, "bigScale");
}
