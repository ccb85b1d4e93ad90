#pragma once
// Tweens: a value of a UI node (or any object) animated from what it is when the tween starts to
// a target over a duration, with an ease, after a delay, once or looped, on scaled game time or
// on unscaled time (so it runs while the game speed is 0). A tween dies with its target; Kill
// stops it early. All tweens advance once a frame in the UI's Framework-phase hook.
//
//   Tween::Scale(icon->transform(), 1.2f, 0.3f).SetEase(Ease::OutBack).SetUnscaled(true)
//       .OnComplete([=] { ... });
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"
#include <functional>
#include <memory>

namespace Engine {

class AnimationCurve;
class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class Transform;
struct TweenState;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t in [0, 1] (Back eases overshoot).
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;

    static Tween Move(Transform* t, Vector3 to, float duration);      // world position
    static Tween LocalMove(Transform* t, Vector3 to, float duration); // local position
    static Tween AnchorPos(RectTransform* r, Vector2 to, float duration);
    static Tween Scale(Transform* t, Vector3 to, float duration);
    static Tween Scale(Transform* t, float to, float duration);
    // Local rotation about z to the angle in degrees, turning through every degree in between
    // (from 0 to 720 turns twice).
    static Tween RotateZ(Transform* t, float toDegrees, float duration);
    static Tween Fade(CanvasGroup* g, float to, float duration);
    static Tween Fade(Graphic* g, float to, float duration);
    static Tween ColorTo(Graphic* g, Color to, float duration);
    // Any float: set(from..to); dies with owner when one is given.
    static Tween Value(Object* owner, float from, float to, float duration, std::function<void(float)> set);

    Tween& SetEase(Ease ease);
    Tween& SetEase(const AnimationCurve& curve); // progress through a curve over [0, 1]
    Tween& SetDelay(float seconds);
    // loops -1 repeats for ever; Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> fn);

    // Stops it; with complete, jumps to the end and runs OnComplete first.
    void Kill(bool complete = false);
    bool IsActive() const;

    // Advances every tween (the UI's frame hook calls it with the frame's deltas).
    static void UpdateAll(float deltaTime, float unscaledDeltaTime);
    // Kills the tweens of one target; returns how many.
    static int KillTweensOf(const Object* target, bool complete = false);
    static void KillAll();
    static int ActiveCount();

private:
    explicit Tween(std::shared_ptr<TweenState> s) : _state(std::move(s)) {}
    static Tween Make(const Object* target, std::function<void()> capture, std::function<void(float)> apply,
                      float duration);
    std::shared_ptr<TweenState> _state;
};

} // namespace Engine
