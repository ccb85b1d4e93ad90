#pragma once
// Base of everything drawn in the world (sprites, lines, geometry, world text). The world pass
// (RenderPass) gathers the active, enabled renderers each frame, culls those off screen, sorts
// them by sorting group, sortingOrder and creation order, and asks each to draw itself through
// the main camera. Drawing only reads state.
#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Scene/Component.h"
#include <SDL.h>
#include <cstddef>

namespace Engine {

class Camera;

// What a renderer needs to draw one frame: the target and the camera's projection, fixed for the
// frame. Pixel coordinates are SDL's (origin top left, y down).
struct RenderContext {
    SDL_Renderer* renderer = nullptr;
    const Camera* camera = nullptr;
    int width = 0, height = 0;
    Vector3 eye;
    float tanHalf = 0, aspect = 1;
    Rect visibleWorld; // the part of the z = 0 plane on screen

    static RenderContext For(SDL_Renderer* renderer, const Camera& camera);
    // Pixel position of a world point.
    SDL_FPoint ToPixel(const Vector3& world) const;
    // Screen pixels per world unit at depth z.
    float PixelsPerUnit(float z = 0.0f) const;
};

SDL_Color ToSdl(const Color& c);

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool on) { _enabled = on; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Enabled and its object active in the hierarchy.
    bool isVisible() const;

    // World-space box on the game plane, for culling; false when it has nothing to draw.
    virtual bool WorldBounds(Rect& out) const = 0;
    virtual void Draw(const RenderContext& ctx) const = 0;
    // The texels its last Draw read from memory, if it noted them: the world pass has the draw
    // before this one fetch them into the cache. Only a hint, and maybe stale (its texture since
    // freed); it is only ever prefetched, which reads nothing and cannot fault.
    const void* lastTexels() const { return _lastTexels; }
    std::size_t lastTexelBytes() const { return _lastTexelBytes; }

protected:
    // Fields every renderer takes: "sortingOrder", "enabled".
    void DeserializeCommon(const nlohmann::json& fields);
    // Draw notes the texels it reads (null: none).
    void NoteTexels(const SDL_Surface* pixels) const;

private:
    bool _enabled = true;
    int _sortingOrder = 0;
    mutable const void* _lastTexels = nullptr;
    mutable std::size_t _lastTexelBytes = 0;
};

// Groups the renderers below its object: they sort among the others as one block, at the
// group's sortingOrder, and by their own orders inside it. Groups nest. A disabled group is
// as if it were not there.
class SortingGroup : public Component {
public:
    SortingGroup();
    ~SortingGroup() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool on) { _enabled = on; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // {"sortingOrder": 3, "enabled": true}
    void Deserialize(const nlohmann::json& fields) override;

private:
    bool _enabled = true;
    int _sortingOrder = 0;
};

} // namespace Engine
