#pragma once
// The main loop and the platform window. One frame runs, in order: poll the platform (window,
// focus, pointer and keys; the UI dispatches pointer events), physics fixed steps, update
// (framework components first, then behaviours in creation order), routines, late update,
// render, end-of-frame routines and destroys, then pacing. Engine modules plug into the named
// phases of the frame; the frame itself is the short list in Application::Step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace Engine {

class Scene;

struct AppOptions {
    bool headless = false;
    int frames = -1; // stop after this many frames; -1 runs until quit
    std::string screenshot;
    std::uint32_t seed = 0;
    bool hasSeed = false;
    std::string dataDir;
    int width = 540;
    int height = 1080;
    // Desktop stand-in for a phone's notch and home bar: "x,y,w,h" in screen pixels; empty is
    // the whole screen.
    std::string safeArea;
    // Fixed frame step for headless runs; desktop runs use the real clock.
    double headlessStep = 1.0 / 60.0;
};

enum class FramePhase {
    Poll,        // after the platform events were read: input, UI pointer dispatch
    FixedUpdate, // once per due fixed step, before the behaviours' FixedUpdate: physics step
    Framework,   // framework components, in their fixed order, before the behaviours' Update
    Render,      // world, then UI canvases
    EndOfFrame,  // after the frame's destroys: saving settings, flushing logs
    Count
};

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;

    // The one running application (set by the constructor).
    static Application* Current() { return _current; }

    // Opens the window (or the headless dummy one) and the renderer.
    bool Init();
    // One frame after realDelta seconds of real time.
    void Step(double realDelta);
    // Runs until quit or the frame limit; returns the process exit code.
    int Run();
    void Quit() { _quit = true; }
    bool quitting() const { return _quit; }

    Scene& scene() { return *_scene; }
    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Window* window() const { return _window; }
    const AppOptions& options() const { return _options; }
    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }
    bool headless() const { return _options.headless; }

    // Modules add their work to the named phases; lower order runs first.
    int AddPhaseHook(FramePhase phase, int order, std::function<void()> fn);
    void RemovePhaseHook(int handle);

    // Platform notifications: pause (minimise / background), focus, quit.
    int AddPauseListener(std::function<void(bool paused)> fn);
    int AddFocusListener(std::function<void(bool focused)> fn);
    int AddQuitListener(std::function<void()> fn);
    void RemoveListener(int handle);
    // Raised by the platform, and callable by tests.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    void NotifyQuit();

    // Writes the last rendered frame as PNG (drawn now when frames are not drawn).
    bool SaveScreenshot(const std::string& path);
    // Headless tools that replay many games may leave the frames undrawn: drawing only reads the
    // game's state, so the game runs the same. Redraw draws the current state once (for a
    // screenshot) without running a frame.
    void SetDrawing(bool on) { _drawing = on; }
    bool drawing() const { return _drawing; }
    void Redraw();

    // Runs fn on the main thread at the start of the next frame; callable from any thread.
    void RunOnMainThread(std::function<void()> fn);

    // Raw platform events, seen before the engine handles them (input reads pointers here).
    int AddEventHandler(std::function<void(const SDL_Event&)> fn);

    static constexpr int kMaxFixedSteps = 5;

private:
    void PollPlatform();
    void RunPhase(FramePhase phase);
    void RunFixedSteps();
    void DrainMainThreadQueue();

    struct Hook {
        int handle;
        int order;
        std::function<void()> fn;
    };
    struct Listeners;

    AppOptions _options;
    std::unique_ptr<Scene> _scene;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _width = 0, _height = 0;
    bool _quit = false;
    bool _drawing = true;
    bool _sdlInited = false;
    bool _quitNotified = false;
    SDL_Surface* _offscreen = nullptr;
    std::vector<std::function<void(const SDL_Event&)>> _eventHandlers;
    double _fixedAccumulator = 0;
    std::vector<Hook> _hooks[static_cast<int>(FramePhase::Count)];
    std::unique_ptr<Listeners> _listeners;
    int _nextHandle = 1;
    static Application* _current;
};

} // namespace Engine
