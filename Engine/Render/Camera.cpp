/*
 * Picks the active scene's main camera and converts points between world, viewport and screen
 * space for a perspective view along +z. The eye sits at the transform's x and y, and its distance
 * from the plane z = 0 is derived from the transform's z, so moving the object also changes the
 * zoom. Projection and picking share that clamped distance, the half-angle tangent and the aspect
 * ratio, which keeps them inverse to each other on the plane. Pixel sizes come from an explicit
 * override or else from the application.
 */
#include "Engine/Render/Camera.h"

#include "Engine/App/Application.h"
#include "Engine/Render/LiveSet.h"
#include "Engine/Render/RenderJson.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include <nlohmann/json.hpp>

namespace Engine {

namespace {
constexpr float kMinDistance = 0.01f;
} // namespace

Camera::Camera() {
    LiveSet<Camera>::Add(this);
}

Camera::~Camera() {
    LiveSet<Camera>::Remove(this);
}

Camera* Camera::main() {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    // The live cameras are few, and searching every object for them costs far more. With one
    // candidate it is the answer; with more, the scene's order decides between them.
    Camera* only = nullptr;
    int candidates = 0;
    for (Camera* c : LiveSet<Camera>::All()) {
        GameObject* go = c->gameObject();
        if (!go || !c->_enabled || go->scene() != scene || c->destroyRequested() || go->destroyRequested() ||
            !go->activeInHierarchy())
            continue;
        only = c;
        if (++candidates > 1) break;
    }
    // A lone candidate wins even without the MainCamera tag, and no candidate gives null.
    if (candidates <= 1) return only;
    Camera* first = nullptr;
    for (Camera* c : scene->FindObjectsOfType<Camera>()) {
        if (!c->_enabled) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::SetFieldOfView(float degrees) {
    // At 0 degrees the tangent used as a divisor would vanish, and towards 180 it grows without
    // bound.
    _fieldOfView = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

float Camera::distance() const {
    // A z of -10 gives 10; an eye on or past the plane gives 0.01, so the distance stays positive.
    return Mathf::Max(kMinDistance, -position().z);
}

void Camera::SetDistance(float d) {
    Vector3 p = transform()->position();
    p.z = -Mathf::Max(kMinDistance, d);
    transform()->SetPosition(p);
}

Vector3 Camera::position() const {
    return transform()->position();
}

int Camera::pixelWidth() const {
    // An override of zero or less counts as unset, so SetPixelSize(0, 0) returns to the
    // application's size.
    if (_pixelWidth > 0) return _pixelWidth;
    if (auto* app = Application::Current())
        return app->screenWidth() > 0 ? app->screenWidth() : app->options().width;
    return 720;
}

int Camera::pixelHeight() const {
    if (_pixelHeight > 0) return _pixelHeight;
    if (auto* app = Application::Current())
        return app->screenHeight() > 0 ? app->screenHeight() : app->options().height;
    return 1440;
}

void Camera::SetPixelSize(int width, int height) {
    _pixelWidth = width;
    _pixelHeight = height;
}

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::TanHalf() const {
    return Mathf::Tan(_fieldOfView * 0.5f * Mathf::Deg2Rad);
}

float Camera::VisibleHalfHeight(float planeZ) const {
    // Planes at or behind the eye give 0.
    return Mathf::Max(0.0f, planeZ - position().z) * TanHalf();
}

Rect Camera::VisibleWorldRect() const {
    Vector3 eye = position();
    // With 90 degrees, distance 10 and aspect 0.5, the half height is 10 and the half width 5.
    float hh = distance() * TanHalf();
    float hw = hh * aspect();
    return Rect(eye.x - hw, eye.y - hh, hw * 2.0f, hh * 2.0f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 eye = position();
    eye.z = -distance();
    float depth = world.z - eye.z;
    float t = TanHalf();
    // Points behind the eye mirror through it, as a perspective divide does; z < 0 tells them apart.
    float d = Mathf::Abs(depth) < 1e-6f ? 1e-6f : depth;
    // The view centre maps to 0.5 and its edges to 0 and 1: with distance 10 and tangent 1, y 10
    // above the eye on z = 0 gives 0.5 + 10 / 10 * 0.5 = 1.
    float vx = 0.5f + (world.x - eye.x) / (d * t * aspect()) * 0.5f;
    float vy = 0.5f + (world.y - eye.y) / (d * t) * 0.5f;
    return {vx, vy, depth};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    Vector3 v = ScreenToViewportPoint(screen);
    float t = TanHalf();
    Vector3 eye = position();
    eye.z = -distance();
    Vector3 dir((v.x * 2.0f - 1.0f) * t * aspect(), (v.y * 2.0f - 1.0f) * t, 1.0f);
    return Ray(eye, dir);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Ray r = ScreenPointToRay(screen);
    // The ray always points into +z, so it meets the plane at -origin.z / dir.z.
    float along = -r.origin.z / r.direction.z;
    Vector3 p = r.GetPoint(along);
    // Clears the rounding error left by the intersection.
    p.z = 0.0f;
    return p;
}

void Camera::Deserialize(const nlohmann::json& f) {
    float fov = _fieldOfView;
    RenderJson::Read(f, "fieldOfView", fov);
    SetFieldOfView(fov);
    RenderJson::Read(f, "backgroundColor", _background);
    RenderJson::Read(f, "enabled", _enabled);
    // Without the key the transform stays untouched; writing the clamped distance back would move
    // a camera at z = 0 to -0.01.
    if (f.contains("distance") && gameObject()) {
        float d = distance();
        RenderJson::Read(f, "distance", d);
        SetDistance(d);
    }
}

} // namespace Engine
