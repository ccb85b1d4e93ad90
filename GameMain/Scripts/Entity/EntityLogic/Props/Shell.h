#pragma once
// A shell a guard's weapon ejects: it slides along its pop direction for its move time, spinning
// a fixed angle each frame, bounces off buildings like a mirror, then darkens towards 60 % grey
// and lies there until the level is torn down. Its record goes back to the pool when hidden.
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Entity/EntityLogic/Props/Props.h"

namespace Engine {
class Collider2D;
class SpriteRenderer;
} // namespace Engine

namespace RunTime {

class ShellData;

class Shell : public Props {
public:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    Engine::Vector3 Direction() const { return _dir; }
    bool IsFade() const { return _isFade; }

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    Engine::Routine FadeColorCC();

    ShellData* shellData = nullptr;
    Engine::WeakRef<Engine::SpriteRenderer> _shellRenderer;
    Engine::WeakRef<Engine::Collider2D> _collider2D;
    float _duration = 0;
    bool _isFade = false;
    Engine::Vector3 _dir;
};

} // namespace RunTime
