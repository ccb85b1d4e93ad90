#pragma once
// The world pass of the frame: clears to the main camera's background, then draws every active,
// enabled renderer of the active scene that overlaps the camera's view, in order of sorting group,
// sortingOrder and creation. It runs in FramePhase::Render at order 0 (the UI canvases come after,
// at higher orders) and only reads the scene. Install it once per application; it also frees the
// sprite and text textures before the renderer goes away.
#include <functional>
#include <vector>

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;

namespace Engine {

class Application;
class Camera;
class Renderer;
class Scene;

class RenderPass {
public:
    static constexpr int kRenderOrder = 0;
    // The frame is cleared by a render hook at this order; covers are declared before it.
    static constexpr int kClearOrder = -100000;
    // The UI canvases draw at this order.
    static constexpr int kUiOrder = 100;

    // Adds the pass to the application's frame and registers the component types; returns the
    // phase hook handle.
    static int Install(Application& app);
    // Makes the render components known to templates: "SpriteRenderer", "LineRenderer",
    // "GeometryRenderer", "TextMesh", "SortingGroup", "Camera", "Animator".
    static void RegisterComponentTypes();
    // The renderers of the scene that the camera sees, in drawing order.
    static std::vector<Renderer*> DrawList(const Scene& scene, const Camera& camera);
    // Draws the scene through the camera into the renderer (what the installed hook runs).
    static void Draw(SDL_Renderer* renderer, const Scene& scene, const Camera* camera);
    // Clears the frame at the start of its drawing: to the main camera's background when the
    // world pass is installed and will draw (it then need not clear again), else black. With the
    // pass installed, the clear and the world are held back until the UI draws (see below).
    static void ClearFrame(SDL_Renderer* renderer);
    // Draws the held-back clear and world pass now, if any: the UI calls this before it draws.
    // Whatever draws after the UI finds them drawn.
    static void DrawDeferred();
    // Instead, before the UI paints a rectangle opaque in every pixel: when it spans the whole
    // screen, nothing of the held-back clear and world would show, and they are dropped.
    static void PaintsOpaque(const SDL_FRect& rect);

    // Declares a screen rectangle (pixels, origin top left) that will be drawn opaque over
    // everything else later in this frame, such as a full-screen panel. What lies wholly beneath
    // it is then not drawn, by the world pass or the UI. Holds until this frame's drawing ends.
    static void CoverThisFrame(const SDL_Rect& rect);
    // True when a screen rectangle lies wholly beneath this frame's cover.
    static bool HiddenThisFrame(const SDL_FRect& rect);
    // The parts of a screen rectangle that this frame's cover leaves visible, as up to four
    // rectangles: none when it lies wholly beneath, the rectangle itself when they do not meet.
    static int VisibleParts(const SDL_Rect& rect, SDL_Rect parts[4]);
    // Sets every pixel that this frame's cover leaves visible to the colour, as a clear does (the
    // whole frame when nothing covers it). What lies beneath is painted over later anyway.
    static void ClearVisible(SDL_Renderer* renderer, const SDL_Color& color);
    // Runs draw once for each visible part of bounds (screen pixels that hold all it draws), with
    // the renderer clipped to that part; once, unclipped, when the cover does not meet bounds.
    static void DrawVisible(SDL_Renderer* renderer, const SDL_Rect& bounds,
                            const std::function<void()>& draw);

private:
    static void Draw(SDL_Renderer* renderer, const Scene& scene, const Camera* camera, bool clear);
};

} // namespace Engine
