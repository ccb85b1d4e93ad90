/*
 * Turns SDL events and injected ones into pointer, button and key state for one frame at a time.
 * OnEvent and Push only append to the pending queue. BeginFrame, run by the Poll phase hook,
 * clears the one-frame flags, feeds the queue in order through Apply and publishes the touches, so
 * events arriving between two frames do not change what readers see. When Apply refuses an event,
 * it and those behind it wait a frame. All functions share one State, which Install binds to the
 * current Application.
 */
#include "Engine/Input/Input.h"

#include "Engine/App/Application.h"
#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>

namespace Engine {

namespace {

enum class SourceKind { Mouse, Finger, Injected };

// Kind and id together identify a pointer, so mouse 0, finger 0 and injected pointer 0 stay
// distinct.
struct Source {
    SourceKind kind = SourceKind::Mouse;
    std::int64_t id = 0;
    bool operator==(const Source&) const = default;
};

enum class EvType { Down, Move, Up, ButtonDown, ButtonUp, Hover, KeyDown, KeyUp };

struct Ev {
    EvType type;
    Source source;
    Vector2 position;
    int code = 0; // mouse button or key
};

struct Pointer {
    Source source;
    Touch touch;
};

// pointers is the working list that Apply changes, and touches is the copy readers get. held lasts
// from press to release, while down and up are cleared at each BeginFrame; keys, keysDown and
// keysUp follow the same pattern.
struct State {
    std::vector<Ev> pending;
    std::vector<Pointer> pointers; // in the order they began
    std::vector<Touch> touches;    // published for the frame
    bool held[3] = {}, down[3] = {}, up[3] = {};
    Vector2 mouse;
    std::set<int> keys, keysDown, keysUp;
    Application* installedOn = nullptr;
    int hookHandle = 0;
    std::shared_ptr<bool> handlerAlive;
};

State& S() {
    static State s;
    return s;
}

// The result points into the vector, so it must not be kept across a push_back or an erase.
Pointer* FindPointer(const Source& src) {
    for (auto& p : S().pointers)
        if (p.source == src) return &p;
    return nullptr;
}

// Gives a mouse or finger the lowest number not in use: with 0 and 1 down, once 0 has gone, the
// next press gets 0 again. A pointer that ended this frame still holds its number until BeginFrame
// erases it. Injected pointers keep the id their caller chose.
int FreeFingerId(const Source& src) {
    auto& s = S();
    if (src.kind == SourceKind::Injected) return static_cast<int>(src.id);
    for (int id = 0;; ++id) {
        bool used = std::any_of(s.pointers.begin(), s.pointers.end(),
                                [&](auto& p) { return p.touch.fingerId == id; });
        if (!used) return id;
    }
}

// Applies one event; false when it would undo a change already made this frame (it then waits,
// with everything after it, for the next frame).
bool Apply(const Ev& e) {
    auto& s = S();
    switch (e.type) {
    case EvType::Down: {
        Pointer* p = FindPointer(e.source);
        if (p && (p->touch.phase == TouchPhase::Ended || p->touch.phase == TouchPhase::Canceled))
            return false;
        // A second press without a release between only moves the pointer; the touch does not
        // begin again.
        if (p) return Apply({EvType::Move, e.source, e.position, 0});
        Pointer np{e.source, {FreeFingerId(e.source), e.position, Vector2::zero(), TouchPhase::Began}};
        s.pointers.push_back(np);
        if (np.touch.fingerId == 0) {
            // Button 0 cannot show a release and a new press in one frame, so the new pointer is
            // taken back and the event waits. It happens when an injected pointer 0 follows the
            // release of a mouse or finger that was touch 0.
            if (s.up[0]) return s.pointers.pop_back(), false;
            s.held[0] = s.down[0] = true;
            s.mouse = e.position;
        }
        return true;
    }
    case EvType::Move: {
        Pointer* p = FindPointer(e.source);
        // Without a live press, the mouse still updates its position as a hover, while a finger or
        // injected pointer has no effect.
        if (!p || p->touch.phase == TouchPhase::Ended || p->touch.phase == TouchPhase::Canceled) {
            if (e.source.kind == SourceKind::Mouse) s.mouse = e.position;
            return true;
        }
        // Moves within one frame add up: x going 10, 13, 18 gives a delta of 8.
        p->touch.deltaPosition += e.position - p->touch.position;
        p->touch.position = e.position;
        // A touch that began this frame stays Began, so readers do not lose its start.
        if (p->touch.phase == TouchPhase::Stationary) p->touch.phase = TouchPhase::Moved;
        if (p->touch.fingerId == 0) s.mouse = e.position;
        return true;
    }
    case EvType::Up: {
        Pointer* p = FindPointer(e.source);
        if (!p) return true;
        // The press has not been seen for a whole frame yet, so the release waits for the next
        // one.
        if (p->touch.phase == TouchPhase::Began) return false;
        if (p->touch.phase == TouchPhase::Ended || p->touch.phase == TouchPhase::Canceled) return true;
        p->touch.deltaPosition += e.position - p->touch.position;
        p->touch.position = e.position;
        p->touch.phase = TouchPhase::Ended;
        if (p->touch.fingerId == 0) {
            s.held[0] = false;
            s.up[0] = true;
            s.mouse = e.position;
        }
        return true;
    }
    case EvType::ButtonDown:
        // e.code indexes arrays of three; OnEvent sends only 1 and 2 here, since the left button
        // travels as Down and Up.
        if (s.up[e.code]) return false;
        if (!s.held[e.code]) s.held[e.code] = s.down[e.code] = true;
        return true;
    case EvType::ButtonUp:
        if (s.down[e.code]) return false;
        if (s.held[e.code]) {
            s.held[e.code] = false;
            s.up[e.code] = true;
        }
        return true;
    case EvType::Hover:
        s.mouse = e.position;
        return true;
    case EvType::KeyDown:
        if (s.keysUp.count(e.code)) return false;
        // insert reports false for a key already held, so a repeated press does not set keysDown
        // again.
        if (s.keys.insert(e.code).second) s.keysDown.insert(e.code);
        return true;
    case EvType::KeyUp:
        if (s.keysDown.count(e.code)) return false;
        if (s.keys.erase(e.code)) s.keysUp.insert(e.code);
        return true;
    }
    return true;
}

// SDL gives window points from the top left; the game wants output pixels from the bottom left.
Vector2 FromWindow(Application& app, float x, float y) {
    int ww = 0, wh = 0;
    if (app.window()) SDL_GetWindowSize(app.window(), &ww, &wh);
    // Window points and output pixels can differ on dense displays. With a 1280x720 window and
    // 2560x1440 output, point (100, 50) becomes (200, 1340). Without a window size the scale stays
    // 1.
    float sx = ww > 0 ? static_cast<float>(app.screenWidth()) / ww : 1.0f;
    float sy = wh > 0 ? static_cast<float>(app.screenHeight()) / wh : 1.0f;
    return {x * sx, app.screenHeight() - y * sy};
}

void OnEvent(Application& app, const SDL_Event& e) {
    auto& q = S().pending;
    Source mouse{SourceKind::Mouse, 0};
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break; // the finger events carry it
        bool isDown = e.type == SDL_MOUSEBUTTONDOWN;
        Vector2 pos = FromWindow(app, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.button.button == SDL_BUTTON_LEFT)
            q.push_back({isDown ? EvType::Down : EvType::Up, mouse, pos, 0});
        else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE)
            q.push_back({isDown ? EvType::ButtonDown : EvType::ButtonUp, mouse, pos,
                         e.button.button == SDL_BUTTON_RIGHT ? 1 : 2});
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        q.push_back({EvType::Move, mouse,
                     FromWindow(app, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break; // synthesised from the mouse
        // SDL gives finger positions as fractions of the window from the top left, so y 0.25 on a
        // height of 1000 becomes 750.
        Vector2 pos{e.tfinger.x * app.screenWidth(), (1.0f - e.tfinger.y) * app.screenHeight()};
        EvType t = e.type == SDL_FINGERDOWN ? EvType::Down
                   : e.type == SDL_FINGERUP ? EvType::Up
                                            : EvType::Move;
        q.push_back({t, {SourceKind::Finger, static_cast<std::int64_t>(e.tfinger.fingerId)}, pos, 0});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Repeats of a held key are not new presses.
        if (e.key.repeat) break;
        q.push_back({e.type == SDL_KEYDOWN ? EvType::KeyDown : EvType::KeyUp, mouse, {}, e.key.keysym.sym});
        break;
    default:
        break;
    }
}

void EnsureInstalled() {
    if (Application* app = Application::Current(); app && S().installedOn != app) Input::Install();
}

void Push(const Ev& e) {
    // Must come before the append: installing resets the state and would drop the event just
    // queued.
    EnsureInstalled();
    S().pending.push_back(e);
}

} // namespace

bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && S().down[b];
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && S().held[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && S().up[b];
}
Vector2 Input::mousePosition() {
    return S().mouse;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// An index out of range gives a default Touch, whose phase is Began and fingerId 0, so check
// touchCount first.
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
// The vector is refilled at every BeginFrame; copy what must outlast the frame.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
bool Input::GetKeyDown(int k) {
    return S().keysDown.count(k) != 0;
}
bool Input::GetKey(int k) {
    return S().keys.count(k) != 0;
}

void Input::InjectPointerDown(Vector2 p, int id) {
    Push({EvType::Down, {SourceKind::Injected, id}, p, 0});
}
void Input::InjectPointerMove(Vector2 p, int id) {
    Push({EvType::Move, {SourceKind::Injected, id}, p, 0});
}
void Input::InjectPointerUp(Vector2 p, int id) {
    Push({EvType::Up, {SourceKind::Injected, id}, p, 0});
}
// Apply looks only at the key code, so an injected key and a real one with the same code are one
// key.
void Input::InjectKey(int k, bool down) {
    Push({down ? EvType::KeyDown : EvType::KeyUp, {SourceKind::Injected, -1}, {}, k});
}

void Input::BeginFrame() {
    auto& s = S();
    // Ended pointers go at the start of the next frame, which lets readers see the Ended phase for
    // one frame.
    std::erase_if(s.pointers, [](const Pointer& p) {
        return p.touch.phase == TouchPhase::Ended || p.touch.phase == TouchPhase::Canceled;
    });
    for (auto& p : s.pointers) {
        p.touch.phase = TouchPhase::Stationary;
        p.touch.deltaPosition = Vector2::zero();
    }
    for (int i = 0; i < 3; ++i)
        s.down[i] = s.up[i] = false;
    s.keysDown.clear();
    s.keysUp.clear();
    std::size_t applied = 0;
    // After the clearing above nothing can refuse the first event, so the queue moves on every
    // frame. Press, release and press of one key in a single batch take three frames.
    while (applied < s.pending.size() && Apply(s.pending[applied]))
        ++applied;
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(applied));
    s.touches.clear();
    for (auto& p : s.pointers)
        s.touches.push_back(p.touch);
}

// Clears queue, pointers, buttons and keys but keeps the installation, so the hook and handler go
// on working.
void Input::Reset() {
    auto& s = S();
    Application* app = s.installedOn;
    int hook = s.hookHandle;
    auto alive = s.handlerAlive;
    s = State{};
    s.installedOn = app;
    s.hookHandle = hook;
    s.handlerAlive = alive;
}

void Input::Install() {
    Application* app = Application::Current();
    auto& s = S();
    // A repeated call for the same application changes nothing and keeps the current state.
    if (!app || s.installedOn == app) return;
    // Each installation has its own flag, shared with its handler, so clearing it silences the old
    // handler and no other.
    if (s.handlerAlive) *s.handlerAlive = false;
    // The quit listener below empties installedOn, so an application that announced its quit is
    // not touched here.
    if (s.installedOn) s.installedOn->RemovePhaseHook(s.hookHandle);
    s.installedOn = nullptr;
    Reset();
    s.installedOn = app;
    s.handlerAlive = std::make_shared<bool>(true);
    // The application keeps its event handlers for life; a handler of an earlier install goes quiet.
    app->AddEventHandler([app, alive = s.handlerAlive](const SDL_Event& e) {
        if (*alive) OnEvent(*app, e);
    });
    s.hookHandle = app->AddPhaseHook(FramePhase::Poll, kPollOrder, [] { Input::BeginFrame(); });
    app->AddQuitListener([app, alive = s.handlerAlive] {
        auto& st = S();
        *alive = false;
        // If another application has taken over since, its hook and state stay as they are.
        if (st.installedOn != app) return;
        app->RemovePhaseHook(st.hookHandle);
        st.installedOn = nullptr;
        st.hookHandle = 0;
    });
}

} // namespace Engine
