/*
 * Runs timed changes of object properties from one shared registry. Each factory builds a pair of
 * callbacks, one that captures the start value and one that applies a progress, and Make registers
 * them. UpdateAll then advances each tween by scaled or unscaled time, turns elapsed time into
 * eased progress and applies it. Finished and killed tweens are only marked at first and are
 * erased at the end of the update. The registry owns the state, so a tween runs on when its handle
 * is dropped.
 */
#include "Engine/UI/Tween.h"

#include "Engine/Scene/Scene.h"
#include "Engine/UI/AnimationCurve.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include <optional>
#include <vector>

namespace Engine {

// Shared by the registry and the Tween handles. Once killed is set the state does no more work,
// though handles may still hold it.
struct TweenState {
    // Only compared as an address, in KillTweensOf; the token tells whether the object is still
    // alive.
    const void* target = nullptr;
    std::weak_ptr<void> token;
    // Needed because an empty token also counts as expired; without this flag a tween made with no
    // target would look dead.
    bool hasTarget = false;
    std::function<void()> capture;
    std::function<void(float)> apply;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;
    std::function<void()> onComplete;
    bool started = false;
    bool killed = false;

    bool TargetGone() const { return hasTarget && token.expired(); }
    // A curve, when set, takes precedence over the ease.
    float Eased(float t) const { return curve ? curve->Evaluate(t) : EaseValue(ease, t); }
    void Set(float t) {
        Scene::Guard("tween", [&] { apply(Eased(t)); });
    }
    // Captures the start value once, and only after the delay has run out, so the tween begins
    // from wherever the target is by then.
    void Start() {
        if (started) return;
        started = true;
        Scene::Guard("tween", capture);
    }
    // Where the tween rests once done: the end, or the start after an even number of yoyo loops.
    float FinalProgress() const {
        // An endless yoyo has a negative loop count and so ends at 1 when it is killed with
        // completion.
        return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f;
    }
    void Finish() {
        // A tween completed before its first update has not captured its start value yet.
        Start();
        Set(FinalProgress());
        // Set before the callback, so inside it the tween is already inactive and a further Kill
        // does nothing.
        killed = true;
        if (onComplete) Scene::Guard("tween OnComplete", onComplete);
    }
};

namespace {

std::vector<std::shared_ptr<TweenState>>& Registry() {
    static std::vector<std::shared_ptr<TweenState>> all;
    return all;
}

float Bounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Advance(TweenState& s, float dt) {
    if (s.killed) return;
    if (s.TargetGone()) {
        s.killed = true; // died with its target: no OnComplete
        return;
    }
    if (s.delay > 0) {
        s.delay -= dt;
        if (s.delay > 0) return;
        // Time beyond the delay goes to the tween itself: a delay of 0.1 with a step of 0.25
        // leaves 0.15 to play.
        dt = -s.delay;
        s.delay = 0;
    }
    s.Start();
    // Handled before the loop below, which would never shorten the elapsed time with a zero
    // duration.
    if (s.duration <= 0) {
        s.Finish();
        return;
    }
    s.elapsed += dt;
    // One long step may cover several loops. With duration 1, three loops and 2.5 elapsed, two
    // loops are counted and 0.5 remains for the third.
    while (s.elapsed >= s.duration) {
        ++s.loopsDone;
        if (s.loops >= 0 && s.loopsDone >= s.loops) {
            s.Finish();
            return;
        }
        s.elapsed -= s.duration;
    }
    float t = s.elapsed / s.duration;
    // Odd loops of a yoyo run from the end back to the start.
    bool backwards = s.loopType == LoopType::Yoyo && s.loopsDone % 2 == 1;
    s.Set(backwards ? 1.0f - t : t);
}

} // namespace

float EaseValue(Ease ease, float t) {
    // c3 is c1 + 1 so that InBack, c3 - c1 at t = 1, ends exactly at 1 after dipping below 0 on
    // the way.
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Mathf::PI * 0.5f);
    case Ease::OutSine:
        return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1.0f - std::pow(-2 * t + 2, 2.0f) * 0.5f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(-2 * t + 2, 3.0f) * 0.5f;
    case Ease::InBack:
        return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack:
        return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) * 0.5f
                        : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) * 0.5f;
    case Ease::InBounce:
        // The in form is the out form mirrored in both time and value.
        return 1.0f - Bounce(1.0f - t);
    case Ease::OutBounce:
        return Bounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - Bounce(1.0f - 2 * t)) * 0.5f : (1.0f + Bounce(2 * t - 1)) * 0.5f;
    }
    return t;
}

Tween Tween::Make(const Object* target, std::function<void()> capture, std::function<void(float)> apply,
                  float duration) {
    auto s = std::make_shared<TweenState>();
    s->target = target;
    if (target) {
        s->token = target->LifeToken();
        s->hasTarget = true;
    }
    s->capture = std::move(capture);
    s->apply = std::move(apply);
    s->duration = duration;
    Registry().push_back(s);
    return Tween(s);
}

Tween Tween::Move(Transform* t, Vector3 to, float duration) {
    // Both lambdas capture by value, so the start value lives in a shared box that capture writes
    // and apply reads. The unclamped lerp lets the back eases overshoot the end points. The other
    // factories follow the same pattern.
    auto from = std::make_shared<Vector3>();
    return Make(
        t, [=] { *from = t->position(); },
        [=](float k) { t->SetPosition(Vector3::LerpUnclamped(*from, to, k)); }, duration);
}

Tween Tween::LocalMove(Transform* t, Vector3 to, float duration) {
    auto from = std::make_shared<Vector3>();
    return Make(
        t, [=] { *from = t->localPosition(); },
        [=](float k) { t->SetLocalPosition(Vector3::LerpUnclamped(*from, to, k)); }, duration);
}

Tween Tween::AnchorPos(RectTransform* r, Vector2 to, float duration) {
    auto from = std::make_shared<Vector2>();
    return Make(
        r, [=] { *from = r->anchoredPosition(); },
        [=](float k) { r->SetAnchoredPosition(Vector2::LerpUnclamped(*from, to, k)); }, duration);
}

Tween Tween::Scale(Transform* t, Vector3 to, float duration) {
    auto from = std::make_shared<Vector3>();
    return Make(
        t, [=] { *from = t->localScale(); },
        [=](float k) { t->SetLocalScale(Vector3::LerpUnclamped(*from, to, k)); }, duration);
}

Tween Tween::Scale(Transform* t, float to, float duration) {
    return Scale(t, Vector3(to, to, to), duration);
}

// Interpolates the angle as a plain number, not along the shortest way: from 350 to 10 it turns
// back through 340 degrees.
Tween Tween::RotateZ(Transform* t, float toDegrees, float duration) {
    auto from = std::make_shared<Vector3>();
    return Make(
        t, [=] { *from = t->localEulerAngles(); },
        [=](float k) {
            t->SetLocalEulerAngles(Vector3(from->x, from->y, from->z + (toDegrees - from->z) * k));
        },
        duration);
}

Tween Tween::Fade(CanvasGroup* g, float to, float duration) {
    auto from = std::make_shared<float>();
    return Make(
        g, [=] { *from = g->alpha(); }, [=](float k) { g->SetAlpha(*from + (to - *from) * k); }, duration);
}

Tween Tween::Fade(Graphic* g, float to, float duration) {
    auto from = std::make_shared<float>();
    return Make(
        g, [=] { *from = g->alpha(); }, [=](float k) { g->SetAlpha(*from + (to - *from) * k); }, duration);
}

Tween Tween::ColorTo(Graphic* g, Color to, float duration) {
    auto from = std::make_shared<Color>();
    return Make(
        g, [=] { *from = g->color(); }, [=](float k) { g->SetColor(LerpColor(*from, to, k)); }, duration);
}

Tween Tween::Value(Object* owner, float from, float to, float duration, std::function<void(float)> set) {
    // The start is given by the caller, so there is nothing to capture. With a null owner the
    // tween is tied to no object's life.
    return Make(
        owner, [] {}, [=](float k) { set(from + (to - from) * k); }, duration);
}

Tween& Tween::SetEase(Ease ease) {
    if (_state) {
        _state->ease = ease;
        // A curve set earlier would otherwise still override this ease.
        _state->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (_state) _state->curve = curve;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once the tween has started, as a new delay would then pause it midway.
    if (_state && !_state->started) _state->delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_state) {
        // Any negative count becomes -1, which runs endlessly, and 0 counts as a single loop.
        _state->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _state->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (_state) _state->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (_state) _state->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_state || _state->killed) return;
    // Completion applies the final value and calls OnComplete, but is skipped when the target is
    // gone because apply would use it.
    if (complete && !_state->TargetGone()) _state->Finish();
    _state->killed = true;
}

bool Tween::IsActive() const {
    return _state && !_state->killed && !_state->TargetGone();
}

void Tween::UpdateAll(float deltaTime, float unscaledDeltaTime) {
    auto& all = Registry();
    // By index over the tweens present now: tweens made by a callback start next frame.
    std::size_t n = all.size();
    // The second test covers a callback that calls KillAll, which empties the registry during the
    // loop.
    for (std::size_t i = 0; i < n && i < all.size(); ++i) {
        // A copy of the pointer keeps the state alive and valid even if a callback grows or clears
        // the registry.
        auto s = all[i];
        Advance(*s, s->unscaled ? unscaledDeltaTime : deltaTime);
    }
    // Erasing waits until the loop is over so that the indices stay valid.
    std::erase_if(all, [](const std::shared_ptr<TweenState>& s) { return s->killed; });
}

int Tween::KillTweensOf(const Object* target, bool complete) {
    int n = 0;
    // Works on a copy because completing a tween runs callbacks that may add to the registry.
    auto copy = Registry();
    for (auto& s : copy) {
        if (s->killed || s->target != target || !target) continue;
        Tween(s).Kill(complete);
        ++n;
    }
    return n;
}

void Tween::KillAll() {
    // Marked before clearing because handles may still hold these states and must report them
    // inactive.
    for (auto& s : Registry())
        s->killed = true;
    Registry().clear();
}

int Tween::ActiveCount() {
    int n = 0;
    for (auto& s : Registry())
        n += !s->killed && !s->TargetGone();
    return n;
}

} // namespace Engine
