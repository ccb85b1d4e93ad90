#pragma once
// Base of the short visual effects shown through EntityExtension::ShowEffect. An effect reads its
// record when shown, plays its animation on game time (it stands still at game speed 0) and hides
// its own entity at the end; when hidden it stops and gives its record back to the pool.
#include "Framework/Entity/EntityLogic.h"

namespace Engine {
class SpriteRenderer;
}

namespace RunTime {

class EffectData;

class Effect : public Framework::EntityLogic {
protected:
    Effect() = default;
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    // The record of this showing as its own kind; null when it was shown without one.
    template <class T> T* DataAs() const { return dynamic_cast<T*>(_record); }
    // The effect's time is up.
    void HideSelf();
    Engine::SpriteRenderer* OwnRenderer(bool addWhenMissing = false);

private:
    EffectData* _record = nullptr;
};

// The effects without behaviour of their own: they show their template and stay until the
// level's entities are hidden.
class EjectedShellEffect : public Effect {};
class ExplodeEffect : public Effect {};
class MuzzleFlashEffect : public Effect {};

} // namespace RunTime
