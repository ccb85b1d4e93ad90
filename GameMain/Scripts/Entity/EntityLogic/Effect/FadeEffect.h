#pragma once
// A sprite that fades out over the effect's total time at its start scale (pickups).
#include "GameMain/Scripts/Entity/EntityLogic/Effect/Effect.h"

namespace RunTime {

class FadeEffect : public Effect {
protected:
    void OnShow(const Framework::UserData& userData) override;

private:
    Engine::Routine Play(float totalTime);
};

class GemEffect : public FadeEffect {};
class KeyEffect : public FadeEffect {};
class LifeBallEffect : public FadeEffect {};

} // namespace RunTime
