#pragma once
// The world pass of the frame: clears to the main camera's background, then draws every active,
// enabled renderer of the active scene that overlaps the camera's view, in order of sorting group,
// sortingOrder and creation. It runs in FramePhase::Render at order 0 (the UI canvases come after,
// at higher orders) and only reads the scene. Install it once per application; it also frees the
// sprite and text textures before the renderer goes away.
#include <vector>

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_FRect;

namespace Engine {

class Application;
class Camera;
class Renderer;
class Scene;

class RenderPass {
public:
    static constexpr int kRenderOrder = 0;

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

    // Declares a screen rectangle (pixels, origin top left) that will be drawn opaque over
    // everything else later in this frame, such as a full-screen panel. What lies wholly beneath
    // it is then not drawn, by the world pass or the UI. Holds until this frame's drawing ends.
    static void CoverThisFrame(const SDL_Rect& rect);
    // True when a screen rectangle lies wholly beneath this frame's cover.
    static bool HiddenThisFrame(const SDL_FRect& rect);
};

} // namespace Engine
