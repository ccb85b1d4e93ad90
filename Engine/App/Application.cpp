/*
 * Runs the program frame by frame. Init opens SDL with a window and renderer, Run calls Step until
 * quit or the frame limit, and Step drives the clock, queued tasks, platform events, phase hooks
 * and scene in a fixed order. Other modules take part through phase hooks, listeners and queued
 * functions, which are called through Scene::Guard, mostly from a copy of their list so they may
 * change it. Phase hooks and listeners share one handle counter. Init has to succeed before
 * anything is drawn; without a renderer, Step still advances the game but Redraw does nothing.
 */
#include "Engine/App/Application.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/SoftwareGeometry.h"
#include "Engine/Scene/Scene.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace Engine {

Application* Application::_current = nullptr;

// Handles rise with each registration, so walking a map calls listeners in the order they were
// added. The mutex covers just the task queue; the maps are unlocked and belong to the main
// thread.
struct Application::Listeners {
    std::map<int, std::function<void(bool)>> pause, focus;
    std::map<int, std::function<void()>> quit;
    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
};

namespace {
// Copies a listener map before calling so a listener may remove itself.
template <class Map, class... Args> void CallAll(const Map& m, const char* what, Args... args) {
    // A listener removed by an earlier one in the same round is still called from this copy, and
    // one added during the round waits for the next notification.
    auto copy = m;
    for (auto& [h, fn] : copy)
        Scene::Guard(what, [&] { fn(args...); });
}
} // namespace

Application::Application(AppOptions options)
    : _options(std::move(options)), _scene(std::make_unique<Scene>()),
      _listeners(std::make_unique<Listeners>()) {
    _current = this;
    Scene::SetActive(_scene.get());
    if (_options.hasSeed) Random::InitState(_options.seed);
}

// Order matters here. Quit listeners run while the scene, renderer and window still exist, and the
// scene goes before the renderer. The software renderer draws into _offscreen, so that surface is
// freed after it, once SoftwareGeometry has let go of it.
Application::~Application() {
    NotifyQuit();
    _scene.reset();
    if (_renderer) {
        SoftwareGeometry::SetFrameSurface(_renderer, nullptr);
        SDL_DestroyRenderer(_renderer);
    }
    if (_offscreen) SDL_FreeSurface(_offscreen);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlInited) {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    // A newer Application may have taken over _current, in which case it is left alone.
    if (_current == this) _current = nullptr;
}

// On failure this returns false with whatever was created so far still held; the destructor
// releases it piece by piece.
bool Application::Init() {
    if (_options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // The last argument overwrites an existing value, so a driver named in the user's
        // environment does not win over headless. SDL picks its driver during initialisation, so
        // this must come first.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("SDL video init failed: ") + SDL_GetError());
        return false;
    }
    // Set before the window exists, so the destructor shuts SDL down even when a later step fails.
    // Step also polls events only when this is true.
    _sdlInited = true;
    IMG_Init(IMG_INIT_PNG);
    _width = _options.width;
    _height = _options.height;
    Uint32 flags = _options.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    _window = SDL_CreateWindow("Quietblade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _width, _height,
                               flags);
    if (!_window) {
        Debug::LogError(std::string("Window creation failed: ") + SDL_GetError());
        return false;
    }
    if (_options.headless) {
        // The dummy driver has no window surface worth drawing to; render into an offscreen one.
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
        _offscreen = target;
        _renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
        // World geometry is drawn straight into this surface.
        if (_renderer) SoftwareGeometry::SetFrameSurface(_renderer, target);
    } else {
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Machines without a usable accelerated driver fall back to software drawing in the same
        // window.
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        Debug::LogError(std::string("Renderer creation failed: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (!_options.headless) SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    // Each frame starts cleared, from a hook so that an opaque cover declared before it is not.
    AddPhaseHook(FramePhase::Render, RenderPass::kClearOrder, [this] { RenderPass::ClearFrame(_renderer); });
    return true;
}

int Application::AddPhaseHook(FramePhase phase, int order, std::function<void()> fn) {
    auto& list = _hooks[static_cast<int>(phase)];
    int handle = _nextHandle++;
    Hook h{handle, order, std::move(fn)};
    // upper_bound finds the first hook with a greater order, so equal orders keep the sequence
    // they were added in. With orders 0, 10, 10 in the list, a new 10 goes last and a new 5 goes
    // second.
    auto at =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& x) { return o < x.order; });
    list.insert(at, std::move(h));
    return handle;
}

void Application::RemovePhaseHook(int handle) {
    for (auto& list : _hooks)
        std::erase_if(list, [&](const Hook& h) { return h.handle == handle; });
}

int Application::AddPauseListener(std::function<void(bool)> fn) {
    int h = _nextHandle++;
    _listeners->pause[h] = std::move(fn);
    return h;
}
int Application::AddFocusListener(std::function<void(bool)> fn) {
    int h = _nextHandle++;
    _listeners->focus[h] = std::move(fn);
    return h;
}
int Application::AddQuitListener(std::function<void()> fn) {
    int h = _nextHandle++;
    _listeners->quit[h] = std::move(fn);
    return h;
}
void Application::RemoveListener(int handle) {
    // Handles are unique across the three maps, so at most one of these erases finds an entry; an
    // unknown handle does nothing.
    _listeners->pause.erase(handle);
    _listeners->focus.erase(handle);
    _listeners->quit.erase(handle);
}

void Application::NotifyPause(bool paused) {
    CallAll(_listeners->pause, "pause listener", paused);
}
void Application::NotifyFocus(bool focused) {
    CallAll(_listeners->focus, "focus listener", focused);
}
void Application::NotifyQuit() {
    if (_quitNotified) return;
    // Set before the calls, so a listener that triggers another quit does not start a second
    // round. Run and the destructor both get here, and the listeners still hear it once.
    _quitNotified = true;
    CallAll(_listeners->quit, "quit listener");
}

void Application::RunOnMainThread(std::function<void()> fn) {
    std::lock_guard lock(_listeners->queueMutex);
    _listeners->queue.push_back(std::move(fn));
}

void Application::DrainMainThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(_listeners->queueMutex);
        // Taking the whole queue and running it unlocked lets a task call RunOnMainThread without
        // deadlock. What it adds runs next frame.
        work.swap(_listeners->queue);
    }
    for (auto& fn : work)
        Scene::Guard("main-thread task", fn);
}

void Application::PollPlatform() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        for (auto& fn : _eventHandlers)
            fn(e);
        switch (e.type) {
        case SDL_QUIT:
            // The current frame still finishes; Run checks the flag before starting the next one.
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                NotifyFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                NotifyFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                NotifyPause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                NotifyPause(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (!_options.headless) SDL_GetRendererOutputSize(_renderer, &_width, &_height);
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
}

int Application::AddEventHandler(std::function<void(const SDL_Event&)> fn) {
    _eventHandlers.push_back(std::move(fn));
    return static_cast<int>(_eventHandlers.size());
}

void Application::RunPhase(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    auto list = _hooks[static_cast<int>(phase)];
    for (auto& h : list)
        Scene::Guard("frame hook", h.fn);
}

void Application::RunFixedSteps() {
    // No fixed steps at game speed 0; at most five a frame so a stall does not snowball.
    _fixedAccumulator += Time::deltaTime();
    int steps = 0;
    while (_fixedAccumulator >= Time::fixedDeltaTime() && steps < kMaxFixedSteps) {
        _fixedAccumulator -= Time::fixedDeltaTime();
        Time::AdvanceFixedTime();
        _scene->FixedUpdate();
        RunPhase(FramePhase::FixedUpdate);
        ++steps;
    }
    // After the full five steps, a backlog of more than one step is dropped. With a step of 0.02,
    // a frame of 0.5 seconds runs 0.1 and discards the remaining 0.4, so the game slows down
    // rather than catching up.
    if (steps == kMaxFixedSteps && _fixedAccumulator > Time::fixedDeltaTime()) _fixedAccumulator = 0;
}

void Application::Step(double realDelta) {
    Time::BeginFrame(realDelta);
    // Work handed over from other threads first, so this frame sees it.
    DrainMainThreadQueue();
    // Platform events and pointer dispatch before anything reads input.
    if (_sdlInited) PollPlatform();
    RunPhase(FramePhase::Poll);
    // Physics and FixedUpdate on scaled time.
    RunFixedSteps();
    // Framework managers before behaviours, so shows and opens completed this frame update at once.
    RunPhase(FramePhase::Framework);
    _scene->Update();
    // Routines after Update: a routine sees the frame's state changes.
    _scene->Routines().Tick();
    // Camera follow and the like, after everything has moved.
    _scene->LateUpdate();
    // Drawing only reads state, so a run may leave it out.
    if (_drawing) Redraw();
    // Ticked with drawing off too, so routines waiting for the end of the frame continue in
    // undrawn runs.
    _scene->Routines().TickEndOfFrame();
    // Destroys at the frame boundary, then saving and flushing.
    _scene->ProcessDestroys();
    RunPhase(FramePhase::EndOfFrame);
}

void Application::Redraw() {
    if (!_renderer) return;
    RunPhase(FramePhase::Render);
    SDL_RenderPresent(_renderer);
}

bool Application::SaveScreenshot(const std::string& path) {
    if (!_renderer) return false;
    // Undrawn runs have no picture yet, so the current state is drawn once before the pixels are
    // read.
    if (!_drawing) Redraw();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Debug::LogError("Screenshot to " + path + " failed: " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

int Application::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frame = 0;
    // A negative frame limit means no limit.
    while (!_quit && (_options.frames < 0 || frame < _options.frames)) {
        double delta;
        if (_options.headless) {
            // A constant step makes headless runs independent of how fast the machine is.
            delta = _options.headlessStep;
        } else {
            auto now = Clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        Step(delta);
        ++frame;
        if (!_options.headless) {
            // Pace to 60 frames a second when vsync does not.
            auto target = last + std::chrono::microseconds(16667);
            auto now = Clock::now();
            if (now < target) std::this_thread::sleep_for(target - now);
        }
    }
    int code = 0;
    // Taken before the quit listeners run, so the picture shows the state of the last frame. A
    // failed screenshot is the one thing that makes the exit code 1.
    if (!_options.screenshot.empty() && !SaveScreenshot(_options.screenshot)) code = 1;
    NotifyQuit();
    return code;
}

} // namespace Engine
