/*
 * Gives components access to their object and delivers the life-cycle calls that follow from
 * switching a behaviour on or off. Routines are handed to the scene's runner with this behaviour
 * as owner, which is how StopAllCoroutines finds them again.
 */
#include "Engine/Scene/Behaviour.h"

#include "Engine/Core/Debug.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Engine {

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}
// Unlike transform(), this needs an attached object, as does tag().
const std::string& Component::name() const {
    return _gameObject->name();
}
const std::string& Component::tag() const {
    return _gameObject->tag();
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabled && !_destroyRequested && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool on) {
    if (on == _enabled) return;
    _enabled = on;
    // On an inactive object just the flag changes and no callback runs.
    if (!gameObject() || !gameObject()->activeInHierarchy() || _destroyRequested) return;
    if (on) {
        if (!_awoken) {
            // Set before the call, so toggling from inside Awake cannot run it twice.
            _awoken = true;
            Scene::CallBehaviour(this, "Awake", &Behaviour::Awake);
        }
        // Awake may have disabled the behaviour again, in which case OnEnable must not follow.
        if (_enabled && !_enabledCalled) {
            _enabledCalled = true;
            Scene::CallBehaviour(this, "OnEnable", &Behaviour::OnEnable);
        }
    } else if (_enabledCalled) {
        _enabledCalled = false;
        Scene::CallBehaviour(this, "OnDisable", &Behaviour::OnDisable);
    }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    // Tests the object but not the enabled flag, so a disabled behaviour can still start routines.
    if (!gameObject() || !gameObject()->activeInHierarchy() || _destroyRequested) {
        // As on the usual engines: an inactive object cannot run routines.
        Debug::LogWarning("StartCoroutine on inactive object " +
                          (gameObject() ? gameObject()->name() : std::string()));
        return {};
    }
    return gameObject()->scene()->Routines().Start(std::move(routine), this, LifeToken());
}

void Behaviour::StopCoroutine(const Coroutine& c) {
    if (gameObject()) gameObject()->scene()->Routines().Stop(c);
}

void Behaviour::StopAllCoroutines() {
    if (gameObject()) gameObject()->scene()->Routines().StopAllOwnedBy(this);
}

} // namespace Engine
