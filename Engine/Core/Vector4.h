#pragma once
// Four-component float vector (x, y, z, w), a plain value for content and observable values.
namespace Engine {

struct Vector4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    bool operator==(const Vector4& o) const = default;
};

} // namespace Engine
