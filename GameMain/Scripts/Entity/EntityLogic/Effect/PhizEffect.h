#pragma once
// The bubble over a guard: it pops in, holds for the effect's total time, pops out, runs the
// effect's callback once and hides. It is the only effect that runs the callback.
#include "GameMain/Scripts/Entity/EntityLogic/Effect/Effect.h"

namespace RunTime {

class PhizEffect : public Effect {
protected:
    void OnShow(const Framework::UserData& userData) override;

private:
    Engine::Routine Play();
    float _transitionTime = 0.12f;
};

// A picture that grows to its target size, stays, fades and hides (the kill banner's).
class ImageEffect : public Framework::EntityLogic {
protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;

private:
    Engine::Routine Play();
    class ImageEffectData* _data = nullptr;
    Engine::SpriteRenderer* _spriteRenderer = nullptr;
};

} // namespace RunTime
