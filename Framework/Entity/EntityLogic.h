#pragma once
// Base of every entity's behaviour (player, enemies, tiles, props, effects). The entity manager
// adds the logic to the root of the entity's instance the first time the instance is used and
// keeps both for reuse: OnInit runs once per logic object, OnShow at every show, OnHide at every
// hide, OnRecycle once the hidden instance is back in its group's pool; the attach callbacks tell
// parent and child about each other. OnUpdate runs once a frame while shown, from the entity
// manager (not the scene's Update pass). Routines started on the logic stop when the entity is
// hidden (its object is deactivated).
#include "Engine/Scene/Behaviour.h"
#include "Framework/Base/UserData.h"
#include <string>

namespace Engine {
class Transform;
}

namespace Framework {

class EntityGroup;

class EntityLogic : public Engine::Behaviour {
public:
    int Id() const { return _id; }
    const std::string& EntityAssetName() const { return _assetName; }
    EntityGroup* Group() const { return _group; }
    // Shown now (between OnShow and OnHide).
    bool Available() const { return _available; }
    bool WantsUpdate() const override { return false; }

protected:
    friend class EntityComponent;
    virtual void OnInit(const UserData& userData) {}
    virtual void OnRecycle() {}
    virtual void OnShow(const UserData& userData) {}
    virtual void OnHide(bool isShutdown, const UserData& userData) {}
    // This entity got a child attached under parentTransform (one of its own transforms).
    virtual void OnAttached(EntityLogic* childEntity, Engine::Transform* parentTransform,
                            const UserData& userData) {}
    virtual void OnDetached(EntityLogic* childEntity, const UserData& userData) {}
    // This entity was attached to parentEntity under parentTransform.
    virtual void OnAttachTo(EntityLogic* parentEntity, Engine::Transform* parentTransform,
                            const UserData& userData) {}
    virtual void OnDetachFrom(EntityLogic* parentEntity, const UserData& userData) {}
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}

private:
    int _id = 0;
    std::string _assetName;
    EntityGroup* _group = nullptr;
    bool _available = false;
    bool _initialized = false;
};

} // namespace Framework
