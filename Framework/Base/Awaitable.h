#pragma once
// The result of an asynchronous request (an asset load, an entity show) that a routine can wait
// for: `co_await` inside an Engine::Routine suspends until the request has succeeded or failed and
// then gives the Awaitable back, already finished:
//
//   Engine::Routine LoadCamera() {
//       auto shown = co_await entities->ShowEntityAsync<GameCamera>(id, path, "Camera", 120, data);
//       if (shown.IsFaulted()) co_return; // shown.Error() names the asset
//       auto* camera = static_cast<GameCamera*>(shown.Result().Get());
//   }
//
// The waiting routine resumes in the routine phase of the frame in which the request finished (the
// managers finish requests in the framework phase before it). Copies share one result; the first
// SetResult or SetError wins and later ones are ignored, so a request finishes once. Code of the
// game may make its own (an Awaitable made with Make and finished by its own callbacks) to hand an
// asynchronous step to a waiting routine.
#include "Engine/Scene/Routine.h"
#include <memory>
#include <string>
#include <utility>

namespace Framework {

template <class T> class Awaitable {
public:
    static Awaitable Make() { return Awaitable(std::make_shared<State>()); }

    bool IsDone() const { return _state->done; }
    bool IsFaulted() const { return _state->done && _state->faulted; }
    bool Succeeded() const { return _state->done && !_state->faulted; }
    // The value of a success; a default T until then and after a failure.
    const T& Result() const { return _state->value; }
    // Why it failed ("Assets/x.prefab: file not found", "cancelled"); empty otherwise.
    const std::string& Error() const { return _state->error; }

    void SetResult(T value) const {
        if (_state->done) return;
        _state->value = std::move(value);
        _state->done = true;
    }
    void SetError(std::string error) const {
        if (_state->done) return;
        _state->error = error.empty() ? std::string("failed") : std::move(error);
        _state->faulted = true;
        _state->done = true;
    }

    struct Awaiter : Engine::WaitUntil {
        Awaitable task;
        explicit Awaiter(Awaitable t)
            : Engine::WaitUntil([s = t._state] { return s->done; }), task(std::move(t)) {}
        Awaitable await_resume() const { return task; }
    };
    Awaiter operator co_await() const { return Awaiter(*this); }

private:
    struct State {
        bool done = false;
        bool faulted = false;
        T value{};
        std::string error;
    };
    explicit Awaitable(std::shared_ptr<State> s) : _state(std::move(s)) {}
    std::shared_ptr<State> _state;
};

} // namespace Framework
