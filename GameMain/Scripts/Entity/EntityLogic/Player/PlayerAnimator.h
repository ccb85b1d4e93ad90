#pragma once
// The player's skin body: a child entity shown by the player once its skin asset has loaded. It
// attaches itself to the player, dresses its sprite parts from the skin ("Head", "Body0" to
// "Body2", "Left Foot", "Right Foot"), plays the run, idle and attack animations, and tints the
// whole body red as hit points fall. Its skin gives the player its hit points and speed. A body
// whose player is gone by the time it is shown hides itself, so no body outlives its player.
#include "Framework/Entity/EntityLogic.h"
#include <memory>
#include <vector>

namespace Engine {
class Animator;
class SpriteRenderer;
} // namespace Engine

namespace RunTime {

class PlayerAnimatorData;

class PlayerAnimator : public Framework::EntityLogic {
public:
    enum class AnimType : int { Idle = 0, Run = 1, Attack = 2, Shake = 3 };

    float MaxHP() const;
    float MoveSpeed() const;
    PlayerAnimatorData* Data() const { return data.get(); }

    void PlayAnim(AnimType type);
    // 0 white, 1 full red; clamped.
    void ChangeColor(float progress);

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnShow(const Framework::UserData& userData) override;
    void OnHide(bool isShutdown, const Framework::UserData& userData) override;

private:
    void ApplySkin();

    std::shared_ptr<PlayerAnimatorData> data;
    Engine::Animator* _animator = nullptr;
    std::vector<Engine::SpriteRenderer*> _allRenderer;
};

} // namespace RunTime
