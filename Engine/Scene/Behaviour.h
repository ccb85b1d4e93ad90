#pragma once
// A component with a life cycle: Awake once when first active, OnEnable/OnDisable as it becomes
// active and enabled or stops being so, Start before its first Update, the per-frame calls, and
// OnDestroy. It also owns routines (StartCoroutine), which stop when its object is deactivated or
// the behaviour destroyed. Each call runs inside an exception boundary (see Scene).
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Routine.h"

namespace Engine {

class Collider2D;
struct Collision2D;

class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics contacts of a collider on this object (or on a child attached to this object's
    // body), delivered after the physics step that found them; exits also when a collider is
    // disabled, deactivated or destroyed.
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}

    // Behaviours that never need a per-frame call can say so to skip the calls.
    virtual bool WantsUpdate() const { return true; }

private:
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable delivered and OnDisable not yet
    std::size_t _order = 0;
    friend class Scene;
    friend class GameObject;
};

} // namespace Engine
