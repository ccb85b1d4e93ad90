#pragma once
// The in-level HUD: the enemies left, the seconds left on a timed level, and the return to the
// main page behind a confirmation dialog. Presses and drags on the play field become
// GameTouchEventArgs for the player, at most one per 0.12 s of game time (so while the game
// speed is 0 at most one passes). Opened by the play states with the running state as user data.
#include "Engine/Scene/WeakRef.h"
#include "Engine/UI/EventSystem.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include <optional>

namespace Engine {
class Camera;
class Text;
} // namespace Engine

namespace RunTime {

class CusButton;
class LimitedTimeGameState;

class GameForm : public GUIForm,
                 public Engine::IPointerDownHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler {
public:
    static constexpr float TouchInterval = 0.12f;

    std::optional<int> EnemyCount() const { return _enemyCount; }
    bool IsLimitedTimeMode() const { return _isLimitedTimeMode; }
    void Onclick_ToFrontPage();

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnBeginDrag(Engine::PointerEventData& e) override {}
    void OnDrag(Engine::PointerEventData& e) override;

protected:
    void OnInit(const Framework::UserData& userData) override;
    void OnOpen(const Framework::UserData& userData) override;
    void OnClose(bool isShutdown, const Framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void Touch(Engine::Vector2 screenPosition);

    Engine::WeakRef<Engine::Text> _enemyCountText;
    Engine::WeakRef<Engine::Text> _countdown;
    Engine::WeakRef<CusButton> toFrontPageBtn;
    std::optional<int> _enemyCount;
    bool _isLimitedTimeMode = false;
    LimitedTimeGameState* _limitedTimeGameState = nullptr;
    float _lastTouchTime = -1000.0f;
    Engine::WeakRef<Engine::Camera> _mainCamera;
    int _subscription = 0;
};

} // namespace RunTime
