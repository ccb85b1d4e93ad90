/*
 * Works out the perspective projection that renderers draw through, and keeps the live sets that
 * the world pass gathers from. For takes the camera's values once, and ToPixel then scales each
 * point by what PixelsPerUnit finds for its depth. Constructors and destructors pair Add with
 * Remove, so a destroyed object does not stay listed.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/LiveSet.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Scene/GameObject.h"
#include <nlohmann/json.hpp>

namespace Engine {

RenderContext RenderContext::For(SDL_Renderer* renderer, const Camera& camera) {
    RenderContext c;
    c.renderer = renderer;
    c.camera = &camera;
    c.width = camera.pixelWidth();
    c.height = camera.pixelHeight();
    c.eye = camera.position();
    // Replaces the position's own z: the plane z = 0 then lies exactly distance in front of the
    // eye.
    c.eye.z = -camera.distance();
    c.tanHalf = Mathf::Tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    c.aspect = camera.aspect();
    c.visibleWorld = camera.VisibleWorldRect();
    return c;
}

float RenderContext::PixelsPerUnit(float z) const {
    // The floor keeps a point at or behind the eye from dividing by zero or flipping the sign.
    // With height 600, eye.z -10 and tanHalf 0.5, z = 0 gives 600 / (2 * 10 * 0.5) = 60.
    float depth = Mathf::Max(1e-4f, z - eye.z);
    return static_cast<float>(height) / (2.0f * depth * tanHalf);
}

SDL_FPoint RenderContext::ToPixel(const Vector3& w) const {
    float ppu = PixelsPerUnit(w.z);
    // Subtracted because world y grows upwards and pixel y downwards.
    return {static_cast<float>(width) * 0.5f + (w.x - eye.x) * ppu,
            static_cast<float>(height) * 0.5f - (w.y - eye.y) * ppu};
}

SDL_Color ToSdl(const Color& c) {
    return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()};
}

Renderer::Renderer() {
    LiveSet<Renderer>::Add(this);
}

Renderer::~Renderer() {
    LiveSet<Renderer>::Remove(this);
}

void Renderer::NoteTexels(const SDL_Surface* pixels) const {
    _lastTexels = pixels ? pixels->pixels : nullptr;
    // The pitch counts row padding too, so the size spans the surface's whole pixel block.
    _lastTexelBytes =
        pixels ? static_cast<std::size_t>(pixels->pitch) * static_cast<std::size_t>(pixels->h) : 0;
}

SortingGroup::SortingGroup() {
    LiveSet<SortingGroup>::Add(this);
}

SortingGroup::~SortingGroup() {
    LiveSet<SortingGroup>::Remove(this);
}

bool Renderer::isVisible() const {
    return _enabled && gameObject() && gameObject()->activeInHierarchy();
}

void Renderer::DeserializeCommon(const nlohmann::json& f) {
    RenderJson::Read(f, "sortingOrder", _sortingOrder);
    RenderJson::Read(f, "enabled", _enabled);
}

void SortingGroup::Deserialize(const nlohmann::json& f) {
    RenderJson::Read(f, "sortingOrder", _sortingOrder);
    RenderJson::Read(f, "enabled", _enabled);
}

} // namespace Engine
