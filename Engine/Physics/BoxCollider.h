#pragma once
// An axis-aligned 3D box for screen picking (the ground under a tap) and for volumes such as the
// camera's confining box. Its centre follows the transform; it is scaled but never turned.
// Template fields: "center" ([x, y, z], local), "size" ([x, y, z]), "enabled" (bool).
#include "Engine/Core/Rect.h"
#include "Engine/Scene/Behaviour.h"
#include <cstddef>
#include <cstdint>

namespace Engine {

class BoxCollider : public Behaviour {
public:
    ~BoxCollider() override;

    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& c) {
        _center = c;
        _boundsValid = false;
    }
    Vector3 size() const { return _size; }
    void SetSize(const Vector3& s);
    // The box in world space.
    Bounds bounds() const;

    void Deserialize(const nlohmann::json& fields) override;
    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _center;
    Vector3 _size = Vector3::one();
    bool _registered = false;
    std::size_t _index = 0;
    // The world box, kept until the transform (or an ancestor) moves: screen picks test every box.
    mutable Bounds _bounds;
    mutable std::uint64_t _boundsVersion = 0;
    mutable bool _boundsValid = false;
    friend class Physics;
};

} // namespace Engine
