#pragma once
// The ring under the guard the player has selected. Shown once per guard with a
// SelectedEffectData naming the guard's entity id, it attaches itself to the guard's "Selected"
// child and stays hidden until Show; while shown it pulses.
#include "Engine/Scene/WeakRef.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include <optional>

namespace Engine {
class SpriteRenderer;
}

namespace RunTime {

class SelectedEffect : public Framework::EntityLogic {
public:
    void Show();
    void Hide();
    bool IsPulsing() const { return isStart; }

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    std::optional<SelectedEffectData> _data;
    Engine::WeakRef<Engine::SpriteRenderer> _spriteRenderer;
    bool isStart = false;
};

// The tutorial's tap hint: a touch area and a pulsing finger. Hide makes it invisible and keeps
// the entity; ToNextState runs the hint's callback and hides the entity.
class HintEffect : public Framework::EntityLogic {
public:
    void Hide();
    void ToNextState();

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    class HintEffectData* hintEffectData = nullptr;
    Engine::WeakRef<Engine::SpriteRenderer> _finger;
    Engine::WeakRef<Engine::SpriteRenderer> _touchArea;
    float initScale = 1;
};

// The pointer at the edge of a circle round the player, towards an off-screen guard. It pops in
// over 0.2 s, pulses for its total time and hides; it also hides once the guard or the player is
// gone.
class Prompt : public Framework::EntityLogic {
public:
    float CurrentTime() const { return _currentTime; }
    bool IsStarted() const { return _isStart; }

protected:
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    Engine::Routine Grow();
    class PromptData* promptEffectData = nullptr;
    float _currentTime = 0;
    bool _isStart = false;
    float circleRadius = 5.6f;
};

} // namespace RunTime
