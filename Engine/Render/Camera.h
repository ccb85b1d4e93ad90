#pragma once
// The view of the world: a perspective camera that looks straight down the +z axis at the z = 0
// plane, where the game lives. Its transform places it: x and y are the point looked at, and it
// stands at z = -distance (SetDistance moves it). The visible half-height on the plane is
// distance × tan(fieldOfView / 2). Screen points are in pixels with the origin at the bottom left
// and y up; viewport points run from (0, 0) at the bottom left to (1, 1) at the top right, their
// z being the depth in front of the camera. Camera::main is the camera the world is drawn through.
#include "Engine/Core/Color.h"
#include "Engine/Core/Ray.h"
#include "Engine/Core/Rect.h"
#include "Engine/Scene/Component.h"

namespace Engine {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first active camera tagged "MainCamera", else the first active camera of the active
    // scene; null when there is none.
    static Camera* main();

    bool enabled() const { return _enabled; }
    void SetEnabled(bool on) { _enabled = on; }

    // Vertical field of view in degrees (default 60).
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    // Distance from the z = 0 plane: -z of the camera's world position (at least 0.01).
    float distance() const;
    void SetDistance(float d);
    // The eye: the camera's world position.
    Vector3 position() const;
    const Color& backgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& c) { _background = c; }

    // Size of the screen drawn to: the application's window, unless set (tests, offscreen views).
    int pixelWidth() const;
    int pixelHeight() const;
    void SetPixelSize(int width, int height);
    float aspect() const;

    // Half of the visible height at world depth z (default: the game plane).
    float VisibleHalfHeight(float planeZ = 0.0f) const;
    // The part of the z = 0 plane on screen.
    Rect VisibleWorldRect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // The point of the z = 0 plane under a screen point (the screen point's z is ignored).
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the eye through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;

    // {"fieldOfView": 60, "backgroundColor": "#RRGGBB[AA]" or [r, g, b, a], "distance": 20}
    void Deserialize(const nlohmann::json& fields) override;

private:
    float TanHalf() const;
    float _fieldOfView = 60.0f;
    Color _background{0.1f, 0.1f, 0.12f, 1.0f};
    int _pixelWidth = 0, _pixelHeight = 0;
    bool _enabled = true;
};

} // namespace Engine
