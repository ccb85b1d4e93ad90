#pragma once
// A circle that grows from its start to its target scale and then closes: for TotalTime minus
// FadeTime it scales up, then for FadeTime its radius shrinks from 0.5 to 0.3 (drawn as the ring
// fading out), then it hides. The kinds differ only in their table rows and templates.
#include "Engine/Scene/WeakRef.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/Effect.h"

namespace RunTime {

class CircleEffect : public Effect {
public:
    // The circle's radius parameter: 1 at show, 0.5 down to 0.3 while closing.
    float Radius() const { return _radius; }

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;

private:
    Engine::Routine Play();
    void SetRadius(float radius);

    Engine::WeakRef<Engine::SpriteRenderer> _spriteRenderer;
    float _radius = 1;
};

class EatkeyEffect : public CircleEffect {};
class FrostEffect : public CircleEffect {};
class InjuriedEffect : public CircleEffect {};
class KillEffect : public CircleEffect {};
class ProminenceEffect : public CircleEffect {};
class TriggerTrapEffect : public CircleEffect {};
class UnLockEffect : public CircleEffect {};

} // namespace RunTime
