/*
 * Supplies the equality rules that decide whether setting an observable value fires its event.
 * AutoRegister writes each rule into the one slot that all properties of a type share, and
 * SetValue asks that slot with the new value first and the stored value second. Values set before
 * AutoRegister runs are judged by the default rule, so it has to run before listeners depend on
 * these tolerances.
 */
#include "GameSDK/SDK.Core/Observable/ComparerAutoRegister.h"

#include "Engine/Core/BoundsInt.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Color32.h"
#include "Engine/Core/Quaternion.h"
#include "Engine/Core/RangeInt.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/RectInt.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector2Int.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Core/Vector3Int.h"
#include "Engine/Core/Vector4.h"
#include "GameSDK/SDK.Core/Observable/BindableProperty.h"
#include <cstdint>
#include <optional>
#include <string>

namespace SDK::Core {

namespace {
// (1e-5f)^2 in single precision: 9.99999944e-11f.
constexpr float kSqrEpsilon = 1e-5f * 1e-5f;
constexpr float kQuaternionDot = 0.999999f;

// The comparison is strict, and a NaN sum fails it, so a vector with a NaN component always counts
// as changed. Differences of 3e-6 and 4e-6 sum to 2.5e-11 and are equal; 1e-5 on two axes gives
// 2e-10 and is a change. SetValue does not store a value judged equal, so small steps add up
// against the old one: moving x by 4e-6 at a time from 0 fires on the third step, at 1.2e-5.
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
bool Vector4Equal(const Engine::Vector4& a, const Engine::Vector4& b) {
    return Near(Sq(a.x - b.x) + Sq(a.y - b.y) + Sq(a.z - b.z) + Sq(a.w - b.w));
}
bool ColorEqual(const Engine::Color& a, const Engine::Color& b) {
    return Near(Sq(a.r - b.r) + Sq(a.g - b.g) + Sq(a.b - b.b) + Sq(a.a - b.a));
}
bool Color32Equal(const Engine::Color32& a, const Engine::Color32& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
// Centre and extents each get the full tolerance; their errors are not summed together.
bool BoundsEqual(const Engine::Bounds& a, const Engine::Bounds& b) {
    return Vector3Equal(a.center, b.center) && Vector3Equal(a.extents, b.extents);
}
// No tolerance here, unlike the vectors: any float difference in a field is a change.
bool RectEqual(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
// For unit quaternions the dot product is the cosine of half the angle between the rotations, so
// turns under about 0.16 degrees count as equal. Inputs need unit length: an all-zero quaternion
// gives 0 and differs even from itself.
bool QuaternionEqual(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w > kQuaternionDot;
}
bool Vector2IntEqual(const Engine::Vector2Int& a, const Engine::Vector2Int& b) {
    return a.x == b.x && a.y == b.y;
}
bool Vector3IntEqual(const Engine::Vector3Int& a, const Engine::Vector3Int& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool BoundsIntEqual(const Engine::BoundsInt& a, const Engine::BoundsInt& b) {
    return Vector3IntEqual(a.position, b.position) && Vector3IntEqual(a.size, b.size);
}
bool RangeIntEqual(const Engine::RangeInt& a, const Engine::RangeInt& b) {
    return a.start == b.start && a.length == b.length;
}
bool RectIntEqual(const Engine::RectInt& a, const Engine::RectInt& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

// Calling this again only reinstalls the same rules, but it replaces any set earlier through
// SetComparer or WithComparer for these types.
void ComparerAutoRegister::AutoRegister() {
    BindableProperty<int>::SetComparer([](const int& a, const int& b) { return a == b; });
    BindableProperty<float>::SetComparer([](const float& a, const float& b) { return a == b; });
    BindableProperty<double>::SetComparer([](const double& a, const double& b) { return a == b; });
    BindableProperty<std::string>::SetComparer(
        [](const std::string& a, const std::string& b) { return a == b; });
    // The stored value may still be absent when this is asked; optional's == then returns false,
    // so the first text set fires.
    BindableProperty<std::optional<std::string>>::SetComparer(
        [](const std::optional<std::string>& a, const std::optional<std::string>& b) { return a == b; });
    BindableProperty<std::int64_t>::SetComparer(
        [](const std::int64_t& a, const std::int64_t& b) { return a == b; });
    BindableProperty<Engine::Vector2>::SetComparer(Vector2Equal);
    BindableProperty<Engine::Vector3>::SetComparer(Vector3Equal);
    BindableProperty<Engine::Vector4>::SetComparer(Vector4Equal);
    BindableProperty<Engine::Color>::SetComparer(ColorEqual);
    BindableProperty<Engine::Color32>::SetComparer(Color32Equal);
    BindableProperty<Engine::Bounds>::SetComparer(BoundsEqual);
    BindableProperty<Engine::Rect>::SetComparer(RectEqual);
    BindableProperty<Engine::Quaternion>::SetComparer(QuaternionEqual);
    BindableProperty<Engine::Vector2Int>::SetComparer(Vector2IntEqual);
    BindableProperty<Engine::Vector3Int>::SetComparer(Vector3IntEqual);
    BindableProperty<Engine::BoundsInt>::SetComparer(BoundsIntEqual);
    BindableProperty<Engine::RangeInt>::SetComparer(RangeIntEqual);
    BindableProperty<Engine::RectInt>::SetComparer(RectIntEqual);
}

} // namespace SDK::Core
