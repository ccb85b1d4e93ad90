/*
 * Turns the window's pause and focus states into one background flag and tells listening notifiers
 * when that flag changes. OnPause and OnFocus each combine their new value with the stored other
 * one and call Update, which calls Report on the live notifiers. The shared state holds the
 * notifiers weakly, so it does not keep them alive.
 */
#include "Bridge/Services/AppState/AppStateStandIn.h"

#include "Bridge/Java/AndroidJavaProxy.h"
#include "Bridge/Java/ClassHost.h"
#include "Bridge/Java/JavaThreads.h"
#include <mutex>
#include <vector>

namespace Bridge::Services {

namespace {
class Notifier : public JavaInstance {
public:
    Notifier(JavaValue listener)
        : JavaInstance(AppStateStandIn::kNotifierClass), _listener(std::move(listener)) {}
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        if (method == "startListening" && args.empty()) {
            std::lock_guard lock(_mutex);
            _listening = true;
            return {};
        }
        if (method == "stopListening" && args.empty()) {
            std::lock_guard lock(_mutex);
            _listening = false;
            return {};
        }
        return JavaInstance::Call(method, args);
    }
    void Report(bool background) {
        {
            std::lock_guard lock(_mutex);
            if (!_listening) return;
        }
        // The task holds its own JavaValue for the listener, so the notifier need not be alive
        // when it runs. A report already posted still arrives after stopListening.
        JavaValue listener = _listener;
        JavaThreads::Background().Post(
            [listener, background] { CallProxy(listener, "onAppStateChanged", {background}); });
    }

private:
    std::mutex _mutex;
    JavaValue _listener;
    bool _listening = false;
};

struct State {
    std::mutex mutex;
    std::vector<std::weak_ptr<Notifier>> notifiers;
    bool paused = false;
    bool focused = true;
    bool background = false;
};
State& Current() {
    static State s;
    return s;
}

// With the window in front, OnPause(true) sets background and reports true; a following
// OnFocus(false) leaves it true and reports nothing. On return, OnPause(false) alone still counts
// as background because focused is false; OnFocus(true) then reports false.
void Update(bool paused, bool focused) {
    std::vector<std::shared_ptr<Notifier>> live;
    bool background;
    {
        auto& s = Current();
        std::lock_guard lock(s.mutex);
        s.paused = paused;
        s.focused = focused;
        background = paused || !focused;
        // Minimising also takes the focus: report the move, not each notification.
        if (background == s.background) return;
        s.background = background;
        for (auto& w : s.notifiers)
            if (auto n = w.lock()) live.push_back(n);
    }
    // Runs after the state mutex is released; the shared pointers in live keep each notifier alive
    // through the loop.
    for (auto& n : live)
        n->Report(background);
}
} // namespace

void AppStateStandIn::Register() {
    auto cls = std::make_shared<StandInClass>(kNotifierClass);
    cls->OnNew([](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        if (a.size() != 2 || !a[0].AsInstance() || !a[1].AsProxy())
            throw JavaException(std::string("java.lang.NoSuchMethodError: ") + kNotifierClass +
                                ".<init> needs (Activity, " + kListenerInterface + ")");
        // A new notifier is not listening yet and is not told the current state; it hears only of
        // changes after startListening.
        auto n = std::make_shared<Notifier>(a[1]);
        auto& s = Current();
        std::lock_guard lock(s.mutex);
        std::erase_if(s.notifiers, [](auto& w) { return w.expired(); });
        s.notifiers.push_back(n);
        return n;
    });
    ClassHost::Register(cls);
}

void AppStateStandIn::OnPause(bool paused) {
    bool focused;
    {
        std::lock_guard lock(Current().mutex);
        focused = Current().focused;
    }
    // The lock above must be released first, since Update takes the same non-recursive mutex.
    Update(paused, focused);
}

void AppStateStandIn::OnFocus(bool focused) {
    bool paused;
    {
        std::lock_guard lock(Current().mutex);
        paused = Current().paused;
    }
    Update(paused, focused);
}

void AppStateStandIn::Reset() {
    auto& s = Current();
    std::lock_guard lock(s.mutex);
    s.notifiers.clear();
    s.paused = false;
    s.focused = true;
    s.background = false;
}

} // namespace Bridge::Services
