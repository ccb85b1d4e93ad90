#pragma once
// The world pass of the frame: clears to the main camera's background, then draws every active,
// enabled renderer of the active scene that overlaps the camera's view, in order of sorting group,
// sortingOrder and creation. It runs in FramePhase::Render at order 0 (the UI canvases come after,
// at higher orders) and only reads the scene. Install it once per application; it also frees the
// sprite and text textures before the renderer goes away.
#include <vector>

struct SDL_Renderer;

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
};

} // namespace Engine
