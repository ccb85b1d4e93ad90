#pragma once
// Position, rotation (about z for the game, a full quaternion underneath) and scale of a
// GameObject, and its place in the hierarchy. World values are composed from the parents on read.
#include "Engine/Core/Quaternion.h"
#include "Engine/Scene/Component.h"
#include <string>
#include <vector>

namespace Engine {

class Transform : public Component {
public:
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);

    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    // Turns the object so that its up axis points along dir (in the xy plane).
    void SetUp(const Vector3& dir);
    void SetRight(const Vector3& dir);

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }

    Transform* parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Path of child names separated by '/', e.g. "Body/Weapon"; null when not found.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Grows on every change of this transform or an ancestor; physics and rendering use it to
    // notice moves.
    std::uint64_t version() const;
    // Grows on every change of any transform; unchanged means nothing has moved anywhere.
    static std::uint64_t changeCount() { return _versionCounter; }

private:
    void Touch() { _version = ++_versionCounter; }
    static std::uint64_t _versionCounter;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::uint64_t _version = 0;
    // World values as last composed, kept while nothing in the chain changes (its version stays):
    // rendering reads each several times a frame, and a read is the same values as composed anew.
    struct World {
        std::uint64_t at = ~std::uint64_t{0}; // the chain's version they belong to
        bool hasPosition = false, hasRotation = false, hasScale = false, hasEuler = false;
        Vector3 position, scale, euler;
        Quaternion rotation;
    };
    mutable World _world;
    World& CurrentWorld() const;
    friend class GameObject;
    friend class Scene;
};

} // namespace Engine
