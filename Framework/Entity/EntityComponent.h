#pragma once
// The entity manager. Entities live in named groups; each group pools the instances of its
// entities (by template asset and logic type), so a hidden entity's object and logic wait to be
// shown again instead of being destroyed.
//
// ShowEntity(id, logic type, asset, group, priority, userData) is carried out on the next update
// of this component, requests in the order they were made: a pooled instance of the same asset and
// logic type is taken, or the template instantiated and the logic added (OnInit once per logic);
// then OnShow and a ShowEntitySuccessEventArgs. A failure (no such group, template or logic type)
// is logged with the asset path and sent as ShowEntityFailureEventArgs. HideEntity hides the
// entity's attached children first, detaches it from its parent, calls OnHide, deactivates the
// instance (its routines stop) and returns it to its group's pool. Logic types named by content
// come from TypeRegistry<EntityLogic>.
//
// The priority is kept with the request; requests complete in request order whatever it is.
// ShowEntityAsync is the same show for a routine to wait on (see Awaitable): it finishes with the
// entity after its OnShow, or faults with the failure's message, or with "cancelled" when the show
// is cancelled (hidden while loading, HideAllLoadingEntities) or refused (id in use).
//
// When an entity is hidden its instance goes back to the pool and its logic hears OnRecycle.
#include "Engine/Scene/WeakRef.h"
#include "Framework/Base/Awaitable.h"
#include "Framework/Base/FrameworkComponent.h"
#include "Framework/Base/TypeRegistry.h"
#include "Framework/Base/UserData.h"
#include "Framework/Entity/EntityLogic.h"
#include "Framework/Event/GameEventArgs.h"
#include "Framework/Resource/AssetSource.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Framework {

class ShowEntitySuccessEventArgs : public GameEvent<ShowEntitySuccessEventArgs> {
public:
    int EntityId = 0;
    Engine::WeakRef<EntityLogic> Entity;
    std::string EntityLogicType;
    float Duration = 0;
    UserData userData;
    void Clear() override {
        EntityId = 0;
        Entity.Reset();
        EntityLogicType.clear();
        Duration = 0;
        userData = {};
    }
};

class ShowEntityFailureEventArgs : public GameEvent<ShowEntityFailureEventArgs> {
public:
    int EntityId = 0;
    std::string EntityLogicType;
    std::string EntityAssetName;
    std::string EntityGroupName;
    std::string ErrorMessage;
    UserData userData;
    void Clear() override {
        EntityId = 0;
        EntityLogicType.clear();
        EntityAssetName.clear();
        EntityGroupName.clear();
        ErrorMessage.clear();
        userData = {};
    }
};

class EntityGroup {
public:
    const std::string& Name() const { return _name; }
    std::size_t EntityCount() const { return _shown.size(); }
    bool HasEntity(int id) const;
    // Shown entities in show order.
    std::vector<EntityLogic*> GetAllEntities() const;
    std::size_t InstanceCount() const { return _instances.size(); }
    std::size_t UnusedInstanceCount() const;
    // Where the group's instances sit when not attached to another entity.
    Engine::Transform* Root() const;

private:
    friend class EntityComponent;
    struct Instance {
        Engine::WeakRef<Engine::GameObject> object;
        Engine::WeakRef<EntityLogic> logic;
        std::string asset;
        std::string logicType;
        bool used = false;
    };
    std::string _name;
    Engine::WeakRef<Engine::GameObject> _root;
    std::vector<Instance> _instances;
    std::vector<int> _shown;
    class EntityComponent* _owner = nullptr;
};

class EntityComponent : public FrameworkComponent {
public:
    EntityComponent();
    ~EntityComponent() override;

    // False when a group of that name exists.
    bool AddEntityGroup(const std::string& name);
    bool HasEntityGroup(const std::string& name) const;
    EntityGroup* GetEntityGroup(const std::string& name) const;
    std::vector<EntityGroup*> GetAllEntityGroups() const;

    // By a logic type name of the registry ("RunTime.Enemy"). False (logged) when the id is
    // already shown or being shown.
    bool ShowEntity(int entityId, const std::string& logicType, const std::string& assetPath,
                    const std::string& groupName, int priority = 0, UserData userData = {});
    template <class T>
    bool ShowEntity(int entityId, const std::string& assetPath, const std::string& groupName,
                    int priority = 0, UserData userData = {}) {
        std::string name = TypeRegistry<EntityLogic>::template NameOf<T>();
        if (name.empty()) name = typeid(T).name();
        return Request(
            entityId, name, [] { return std::unique_ptr<EntityLogic>(std::make_unique<T>()); }, assetPath,
            groupName, priority, std::move(userData));
    }
    Awaitable<Engine::WeakRef<EntityLogic>> ShowEntityAsync(int entityId, const std::string& logicType,
                                                            const std::string& assetPath,
                                                            const std::string& groupName, int priority = 0,
                                                            UserData userData = {});
    template <class T>
    Awaitable<Engine::WeakRef<EntityLogic>> ShowEntityAsync(int entityId, const std::string& assetPath,
                                                            const std::string& groupName, int priority = 0,
                                                            UserData userData = {}) {
        auto task = Awaitable<Engine::WeakRef<EntityLogic>>::Make();
        std::string name = TypeRegistry<EntityLogic>::template NameOf<T>();
        if (name.empty()) name = typeid(T).name();
        Request(
            entityId, name, [] { return std::unique_ptr<EntityLogic>(std::make_unique<T>()); }, assetPath,
            groupName, priority, std::move(userData), Finisher(task));
        return task;
    }

    // False (logged) when the id is neither shown nor being shown. A show still pending is
    // cancelled.
    bool HideEntity(int entityId, const UserData& userData = {});
    bool HideEntity(EntityLogic* entity, const UserData& userData = {});
    void HideAllLoadedEntities(const UserData& userData = {});
    void HideAllLoadingEntities();

    bool HasEntity(int entityId) const;
    bool IsLoadingEntity(int entityId) const;
    EntityLogic* GetEntity(int entityId) const;
    template <class T> T* GetEntity(int entityId) const { return dynamic_cast<T*>(GetEntity(entityId)); }
    std::vector<EntityLogic*> GetAllLoadedEntities() const;
    std::size_t EntityCount() const { return _order.size(); }
    std::size_t LoadingCount() const;

    // Attaches child under the transform at parentTransformPath below the parent's root (empty:
    // the root; a path that is not found falls back to the root with a warning). A child attached
    // elsewhere is detached first. False (logged) when either is not shown or they are the same.
    bool AttachEntity(int childEntityId, int parentEntityId,
                      const std::string& parentTransformPath = std::string(), const UserData& userData = {});
    bool AttachEntity(EntityLogic* child, int parentEntityId,
                      const std::string& parentTransformPath = std::string(), const UserData& userData = {});
    bool DetachEntity(int childEntityId, const UserData& userData = {});
    void DetachChildEntities(int parentEntityId, const UserData& userData = {});
    EntityLogic* GetParentEntity(int childEntityId) const;
    std::vector<EntityLogic*> GetChildEntities(int parentEntityId) const;

    // How templates become objects; the engine's templates by default.
    void SetInstantiator(TemplateInstantiator instantiator) { _instantiate = std::move(instantiator); }

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    using Factory = std::function<std::unique_ptr<EntityLogic>()>;
    // Told how a show ended: the entity, or null with the reason.
    using Done = std::function<void(EntityLogic* entity, const std::string& error)>;
    static Done Finisher(const Awaitable<Engine::WeakRef<EntityLogic>>& task);
    struct ShowRequest {
        int id;
        std::string logicType;
        Factory factory;
        std::string asset;
        std::string group;
        int priority;
        UserData userData;
        double startTime;
        Done done;
        bool cancelled = false;
    };
    struct Info {
        Engine::WeakRef<EntityLogic> logic;
        EntityGroup* group = nullptr;
        std::optional<int> parent;
        std::vector<int> children;
    };
    bool Request(int id, const std::string& logicType, Factory factory, const std::string& asset,
                 const std::string& group, int priority, UserData userData, Done done = {});
    void Cancel(ShowRequest& r);
    void Complete(ShowRequest& r);
    void Fail(const ShowRequest& r, const std::string& error);
    bool Hide(int id, bool isShutdown, const UserData& userData);
    void Detach(int childId, const UserData& userData);
    ShowRequest* FindPending(int id);
    const ShowRequest* FindPending(int id) const;
    Engine::Transform* InstancesRoot();

    std::vector<std::unique_ptr<EntityGroup>> _groups;
    std::unordered_map<int, Info> _entities; // looked up for every entity every frame
    std::vector<int> _order;                 // shown ids in show order
    std::vector<int> _updating;              // storage for the ids one update walks, reused frame to frame
    std::vector<ShowRequest> _pending;
    std::vector<ShowRequest> _inFlight;
    Engine::WeakRef<Engine::GameObject> _instancesRoot;
    TemplateInstantiator _instantiate;
};

} // namespace Framework
