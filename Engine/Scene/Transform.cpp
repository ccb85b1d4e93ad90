/*
 * Keeps position, rotation and scale relative to the parent and composes world values through the
 * parent chain when they are read. Changing a local value calls Touch(), which stamps the
 * transform from a counter shared by all transforms; the highest stamp in a chain tells whether
 * its cached world values still hold. World setters convert into the parent's space and go through
 * the local setters, while SetParent() relinks the child lists before it recomputes the local
 * values.
 */
#include "Engine/Scene/Transform.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include <algorithm>
#include <cassert>

namespace Engine {

std::uint64_t Transform::_versionCounter = 0;

Transform::World& Transform::CurrentWorld() const {
    const std::uint64_t v = version();
    // One stamp covers all the cached values, so a change anywhere up the chain drops them
    // together. A new cache starts at the largest 64-bit number, which differs from the 0 of a
    // chain never touched.
    if (_world.at != v) {
        _world = {};
        _world.at = v;
    }
    return _world;
}

Vector3 Transform::position() const {
    if (!_parent) return _localPosition;
    World& w = CurrentWorld();
    if (!w.hasPosition) {
        w.position = _parent->TransformPoint(_localPosition);
        w.hasPosition = true;
    }
    return w.position;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    Touch();
}

Quaternion Transform::rotation() const {
    if (!_parent) return _localRotation;
    World& w = CurrentWorld();
    if (!w.hasRotation) {
        w.rotation = _parent->rotation() * _localRotation;
        w.hasRotation = true;
    }
    return w.rotation;
}

Vector3 Transform::eulerAngles() const {
    World& w = CurrentWorld();
    if (!w.hasEuler) {
        // rotation() calls CurrentWorld() again, but the version is unchanged, so the entry behind
        // w is not reset.
        w.euler = rotation().eulerAngles();
        w.hasEuler = true;
    }
    return w.euler;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse must stand on the left; quaternion
    // products do not commute.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = q.normalized();
    Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    Touch();
}

Vector3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    World& w = CurrentWorld();
    if (!w.hasScale) {
        w.scale = Vector3::Scale(_parent->lossyScale(), _localScale);
        w.hasScale = true;
    }
    return w.scale;
}

void Transform::SetUp(const Vector3& dir) {
    Vector3 d(dir.x, dir.y, 0);
    if (d.sqrMagnitude() < 1e-12f) return;
    // The angle is measured from the x axis but up is the y axis: for (1, 0) atan2 gives 0 and the
    // turn is -90, which swings up onto +x.
    SetRotation(Quaternion::AngleAxis(std::atan2(d.y, d.x) * Mathf::Rad2Deg - 90.0f, Vector3::forward()));
}

void Transform::SetRight(const Vector3& dir) {
    Vector3 d(dir.x, dir.y, 0);
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::AngleAxis(std::atan2(d.y, d.x) * Mathf::Rad2Deg, Vector3::forward()));
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& e, bool worldSpace) {
    Quaternion q = Quaternion::Euler(e);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(_localRotation * q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, rotate, then move: with scale 2, no rotation and position (5, 0, 0), the point (1, 0,
    // 0) becomes (7, 0, 0) in the parent's space.
    Vector3 p = _localRotation * Vector3::Scale(_localScale, local) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = Quaternion::Inverse(_localRotation) * (p - _localPosition);
    // A zero scale has no inverse; that axis comes back as 0 instead of infinity or NaN.
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return Vector3(p.x * inv(_localScale.x), p.y * inv(_localScale.y), p.z * inv(_localScale.z));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    assert(!parent || !parent->IsChildOf(this));
    // With NDEBUG the assert is gone and this return alone stops a cycle, which would make the
    // walks in root() and version() endless. IsChildOf() counts the transform itself, so it cannot
    // become its own parent either.
    if (parent && parent->IsChildOf(this)) return;
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    if (_parent) {
        auto& c = _parent->_children;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        _localPosition = _parent ? _parent->InverseTransformPoint(wp) : wp;
        _localRotation = _parent ? Quaternion::Inverse(_parent->rotation()) * wr : wr;
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
        // World scale 2 under a parent of scale 4 gives local 0.5; a parent axis of 0 gives 0.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        _localScale = Vector3(div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z));
    }
    Touch();
    gameObject()->OnParentChanged(wasActive);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    std::size_t start = 0;
    // Each pass matches one segment among the direct children and steps down. The first child of
    // that name is taken, with no return to a later namesake if the rest of the path fails.
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return gameObject()->scene() ? gameObject()->scene()->RootIndexOf(gameObject()) : 0;
    auto& c = _parent->_children;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        if (gameObject()->scene()) gameObject()->scene()->SetRootIndex(gameObject(), index);
        return;
    }
    auto& c = _parent->_children;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // Clamped after the removal, when the list is one shorter: moving A of [A, B, C] to 2 leaves
    // [B, C] and inserts A at the end.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
    Touch();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

std::uint64_t Transform::version() const {
    std::uint64_t v = 0;
    // With own stamp 5 and a parent at 9 the result is 9. The next change of either takes a number
    // above 9, so the maximum grows whichever level changed.
    for (const Transform* t = this; t; t = t->_parent)
        v = std::max(v, t->_version);
    return v;
}

} // namespace Engine
