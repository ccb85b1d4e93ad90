#include "GameSDK/SDK.Core/Observable/ComparerAutoRegister.h"

#include "Engine/Core/Color.h"
#include "Engine/Core/Quaternion.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector3.h"
#include "GameSDK/SDK.Core/Observable/BindableProperty.h"
#include <cstdint>
#include <optional>
#include <string>

namespace SDK::Core {

namespace {
// (1e-5f)^2 in single precision: 9.99999944e-11f.
constexpr float kSqrEpsilon = 1e-5f * 1e-5f;
constexpr float kQuaternionDot = 0.999999f;

bool Near(float sum) {
    return sum < kSqrEpsilon;
}
float Sq(float d) {
    return d * d;
}

bool Vector2Equal(const Engine::Vector2& a, const Engine::Vector2& b) {
    return Near(Sq(a.x - b.x) + Sq(a.y - b.y));
}
bool Vector3Equal(const Engine::Vector3& a, const Engine::Vector3& b) {
    return Near(Sq(a.x - b.x) + Sq(a.y - b.y) + Sq(a.z - b.z));
}
bool ColorEqual(const Engine::Color& a, const Engine::Color& b) {
    return Near(Sq(a.r - b.r) + Sq(a.g - b.g) + Sq(a.b - b.b) + Sq(a.a - b.a));
}
bool BoundsEqual(const Engine::Bounds& a, const Engine::Bounds& b) {
    return Vector3Equal(a.center, b.center) && Vector3Equal(a.extents, b.extents);
}
bool RectEqual(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool QuaternionEqual(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w > kQuaternionDot;
}
} // namespace

void ComparerAutoRegister::AutoRegister() {
    BindableProperty<int>::SetComparer([](const int& a, const int& b) { return a == b; });
    BindableProperty<float>::SetComparer([](const float& a, const float& b) { return a == b; });
    BindableProperty<double>::SetComparer([](const double& a, const double& b) { return a == b; });
    BindableProperty<std::string>::SetComparer(
        [](const std::string& a, const std::string& b) { return a == b; });
    BindableProperty<std::optional<std::string>>::SetComparer(
        [](const std::optional<std::string>& a, const std::optional<std::string>& b) { return a == b; });
    BindableProperty<std::int64_t>::SetComparer(
        [](const std::int64_t& a, const std::int64_t& b) { return a == b; });
    BindableProperty<Engine::Vector2>::SetComparer(Vector2Equal);
    BindableProperty<Engine::Vector3>::SetComparer(Vector3Equal);
    BindableProperty<Engine::Color>::SetComparer(ColorEqual);
    BindableProperty<Engine::Bounds>::SetComparer(BoundsEqual);
    BindableProperty<Engine::Rect>::SetComparer(RectEqual);
    BindableProperty<Engine::Quaternion>::SetComparer(QuaternionEqual);
}

} // namespace SDK::Core
