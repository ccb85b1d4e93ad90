#pragma once
// A smoke puff: for a third of its time it grows from its start to its target size, then for the
// other two thirds it fades from its start to its target alpha while drifting along its own x
// axis at 2 units a second, then it hides.
#include "GameMain/Scripts/Entity/EntityLogic/Effect/Effect.h"

namespace RunTime {

class SmokeEffect : public Effect {
public:
    bool IsDrifting() const { return _drifting; }

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    Engine::Routine Play();
    bool _drifting = false;
};

class MuzzleSmokeEffect : public SmokeEffect {};

// A cloud of puffs where a wall, box or chest broke: each puff grows to a size of its own within
// the row's range over half the time, then all fade out over the other half.
class SmokeCloudEffect : public Effect {
protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;

private:
    Engine::Routine Play(float totalTime);
    std::vector<Engine::SpriteRenderer*> _puffs;
    std::vector<float> _targets;
};

} // namespace RunTime
