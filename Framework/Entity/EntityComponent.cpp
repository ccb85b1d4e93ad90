/*
 * Shows, hides, attaches and updates entities, reusing their instances through a pool in each
 * group. A show request waits in _pending until FrameworkUpdate moves it to _inFlight and Complete
 * gives it an instance, registers it and runs its callbacks. Hide undoes this and returns the
 * instance to its group's pool. A shown id is recorded in _entities, in _order and in its group's
 * _shown, and these must change together. Entity callbacks may call back into this component, so
 * entries are looked up again after them.
 */
#include "Framework/Entity/EntityComponent.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Framework/Event/EventComponent.h"
#include <algorithm>

namespace Framework {

bool EntityGroup::HasEntity(int id) const {
    return std::find(_shown.begin(), _shown.end(), id) != _shown.end();
}

std::vector<EntityLogic*> EntityGroup::GetAllEntities() const {
    std::vector<EntityLogic*> out;
    for (int id : _shown)
        if (auto* e = _owner->GetEntity(id)) out.push_back(e);
    return out;
}

// Counts instances that are free and whose object still exists; one destroyed from outside stays
// in the list until Complete clears it out.
std::size_t EntityGroup::UnusedInstanceCount() const {
    std::size_t n = 0;
    for (auto& i : _instances)
        n += !i.used && i.object;
    return n;
}

Engine::Transform* EntityGroup::Root() const {
    return _root ? _root->transform() : nullptr;
}

EntityComponent::EntityComponent() : _instantiate(DefaultTemplateInstantiator()) {}
EntityComponent::~EntityComponent() = default;

// The parent of the group roots is made on first use. Without a game object there is none, and a
// group added then has no root of its own.
Engine::Transform* EntityComponent::InstancesRoot() {
    if (!_instancesRoot && gameObject())
        _instancesRoot = gameObject()->scene()->CreateGameObject("Entity Instances", transform());
    return _instancesRoot ? _instancesRoot->transform() : nullptr;
}

bool EntityComponent::AddEntityGroup(const std::string& name) {
    if (HasEntityGroup(name)) return false;
    auto g = std::make_unique<EntityGroup>();
    g->_name = name;
    g->_owner = this;
    if (Engine::Transform* root = InstancesRoot())
        g->_root = gameObject()->scene()->CreateGameObject("Entity Group - " + name, root);
    _groups.push_back(std::move(g));
    return true;
}

bool EntityComponent::HasEntityGroup(const std::string& name) const {
    return GetEntityGroup(name) != nullptr;
}

EntityGroup* EntityComponent::GetEntityGroup(const std::string& name) const {
    for (auto& g : _groups)
        if (g->_name == name) return g.get();
    return nullptr;
}

std::vector<EntityGroup*> EntityComponent::GetAllEntityGroups() const {
    std::vector<EntityGroup*> out;
    for (auto& g : _groups)
        out.push_back(g.get());
    return out;
}

// True means only that the request was queued. An unknown logic type leaves the factory empty, and
// a missing group is not checked here either; both are reported when Complete runs.
bool EntityComponent::ShowEntity(int entityId, const std::string& logicType, const std::string& assetPath,
                                 const std::string& groupName, int priority, UserData userData) {
    Factory factory;
    if (TypeRegistry<EntityLogic>::Has(logicType))
        factory = [logicType] { return TypeRegistry<EntityLogic>::Create(logicType); };
    return Request(entityId, logicType, std::move(factory), assetPath, groupName, priority,
                   std::move(userData));
}

Awaitable<Engine::WeakRef<EntityLogic>>
EntityComponent::ShowEntityAsync(int entityId, const std::string& logicType, const std::string& assetPath,
                                 const std::string& groupName, int priority, UserData userData) {
    auto task = Awaitable<Engine::WeakRef<EntityLogic>>::Make();
    Factory factory;
    if (TypeRegistry<EntityLogic>::Has(logicType))
        factory = [logicType] { return TypeRegistry<EntityLogic>::Create(logicType); };
    // The returned bool can be ignored, since a refused request also reaches the task through its
    // done callback.
    Request(entityId, logicType, std::move(factory), assetPath, groupName, priority, std::move(userData),
            Finisher(task));
    return task;
}

// The entity alone decides the outcome: Complete passes an error text even with a valid entity,
// and it is ignored then.
EntityComponent::Done EntityComponent::Finisher(const Awaitable<Engine::WeakRef<EntityLogic>>& task) {
    return [task](EntityLogic* entity, const std::string& error) {
        if (entity)
            task.SetResult(Engine::WeakRef<EntityLogic>(entity));
        else
            task.SetError(error);
    };
}

bool EntityComponent::Request(int id, const std::string& logicType, Factory factory, const std::string& asset,
                              const std::string& group, int priority, UserData userData, Done done) {
    // An id can be used once among shown and waiting entities. A cancelled request does not count,
    // so its id can be asked for again at once.
    if (_entities.count(id) || FindPending(id)) {
        std::string error =
            "entity id " + std::to_string(id) + " is already shown or being shown (" + asset + ")";
        Engine::Debug::LogError("ShowEntity: " + error);
        if (done) done(nullptr, error);
        return false;
    }
    // The time stored here makes the reported Duration include the wait for the next update.
    _pending.push_back({id, logicType, std::move(factory), asset, group, priority, std::move(userData),
                        Engine::Time::realtimeSinceStartupAsDouble(), std::move(done)});
    return true;
}

// Marks the request and leaves it in its list, where FrameworkUpdate skips it. The callback is
// moved out first, so it runs once at most, and r is not touched after it, because a new request
// made by the callback can move the elements of _pending. No failure event is sent for a cancelled
// show.
void EntityComponent::Cancel(ShowRequest& r) {
    r.cancelled = true;
    if (Done done = std::move(r.done)) {
        r.done = nullptr;
        done(nullptr, "cancelled");
    }
}

// Searches the waiting requests and those the current update has not reached yet. The pointer goes
// into a vector, so use it before anything can add a request.
EntityComponent::ShowRequest* EntityComponent::FindPending(int id) {
    for (auto& r : _pending)
        if (r.id == id && !r.cancelled) return &r;
    for (auto& r : _inFlight)
        if (r.id == id && !r.cancelled) return &r;
    return nullptr;
}

const EntityComponent::ShowRequest* EntityComponent::FindPending(int id) const {
    return const_cast<EntityComponent*>(this)->FindPending(id);
}

bool EntityComponent::IsLoadingEntity(int entityId) const {
    return FindPending(entityId) != nullptr;
}

std::size_t EntityComponent::LoadingCount() const {
    std::size_t n = 0;
    for (auto& r : _pending)
        n += !r.cancelled;
    for (auto& r : _inFlight)
        n += !r.cancelled;
    return n;
}

bool EntityComponent::HasEntity(int entityId) const {
    return _entities.count(entityId) != 0;
}

// Null also when the id is still registered but its logic was destroyed from outside, so HasEntity
// can be true while this gives null.
EntityLogic* EntityComponent::GetEntity(int entityId) const {
    auto it = _entities.find(entityId);
    return it == _entities.end() ? nullptr : it->second.logic.Get();
}

std::vector<EntityLogic*> EntityComponent::GetAllLoadedEntities() const {
    std::vector<EntityLogic*> out;
    for (int id : _order)
        if (auto* e = GetEntity(id)) out.push_back(e);
    return out;
}

void EntityComponent::Fail(const ShowRequest& r, const std::string& error) {
    // The asset path is put in front only when the error does not name it already.
    std::string message = error.find(r.asset) != std::string::npos ? error : r.asset + ": " + error;
    Engine::Debug::LogError("Show entity " + std::to_string(r.id) + " failed: " + message);
    if (auto* events = gameObject() ? gameObject()->GetComponent<EventComponent>() : nullptr) {
        auto* e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
        e->EntityId = r.id;
        e->EntityLogicType = r.logicType;
        e->EntityAssetName = r.asset;
        e->EntityGroupName = r.group;
        e->ErrorMessage = message;
        e->userData = r.userData;
        events->Fire(this, e);
    }
    if (r.done) r.done(nullptr, message);
}

// Finds or builds an instance for the request, registers the entity, then runs OnInit (first use
// only), OnShow, the success event and done, in that order.
void EntityComponent::Complete(ShowRequest& r) {
    EntityGroup* group = GetEntityGroup(r.group);
    if (!group) return Fail(r, "entity group '" + r.group + "' does not exist");
    EntityGroup::Instance* instance = nullptr;
    // A free instance fits only when both asset and logic type match. An idle instance of the same
    // asset with another logic type is passed over and a new one is built.
    for (auto& i : group->_instances)
        if (!i.used && i.object && i.logic && i.asset == r.asset && i.logicType == r.logicType) {
            instance = &i;
            break;
        }
    if (!instance) {
        // The factory is needed only when nothing in the pool fits, so an empty one is an error
        // only here.
        if (!r.factory) return Fail(r, "Unknown type '" + r.logicType + "'");
        std::string error;
        Engine::GameObject* go = _instantiate ? _instantiate(r.asset, group->Root(), &error) : nullptr;
        if (!go) return Fail(r, error.empty() ? "the template could not be instantiated" : error);
        std::unique_ptr<EntityLogic> made;
        Engine::Scene::Guard("entity logic " + r.logicType, [&] { made = r.factory(); });
        if (!made) {
            // The object just built would otherwise stay in the scene without logic and outside
            // the pool.
            Engine::Object::Destroy(go);
            return Fail(r, "logic type '" + r.logicType + "' could not be made");
        }
        auto* logic = static_cast<EntityLogic*>(go->AddComponentObject(std::move(made)));
        // Drop dead instances (destroyed from outside) before growing the pool.
        std::erase_if(group->_instances,
                      [](const EntityGroup::Instance& i) { return !i.object || !i.logic; });
        group->_instances.push_back({go, logic, r.asset, r.logicType, false});
        // The pointer is taken after the erase and the push, as both can move the elements. Object
        // and logic are copied out of it below, before any entity callback runs.
        instance = &group->_instances.back();
    }
    instance->used = true;
    EntityLogic* logic = instance->logic.Get();
    Engine::GameObject* go = instance->object.Get();
    logic->_id = r.id;
    logic->_assetName = r.asset;
    logic->_group = group;
    Info info;
    info.logic = logic;
    info.group = group;
    // Registered before the callbacks, so OnInit and OnShow can already find the entity by its id.
    _entities[r.id] = info;
    _order.push_back(r.id);
    group->_shown.push_back(r.id);
    // OnInit runs once in the life of an instance and receives the user data of its first show; a
    // reused instance goes straight to OnShow.
    if (!logic->_initialized) {
        logic->_initialized = true;
        Engine::Scene::Guard(go->name() + ".OnInit", [&] { logic->OnInit(r.userData); });
    }
    go->SetActive(true);
    // Set before OnShow, because hiding or attaching an entity by pointer is refused while this is
    // false.
    logic->_available = true;
    Engine::Scene::Guard(go->name() + ".OnShow", [&] { logic->OnShow(r.userData); });
    if (auto* events = gameObject() ? gameObject()->GetComponent<EventComponent>() : nullptr) {
        auto* e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
        e->EntityId = r.id;
        e->Entity = logic;
        e->EntityLogicType = r.logicType;
        e->Duration = static_cast<float>(Engine::Time::realtimeSinceStartupAsDouble() - r.startTime);
        e->userData = r.userData;
        events->Fire(this, e);
    }
    // An entity hidden again by its own OnShow is not there to hand out.
    if (r.done) r.done(logic->_available ? logic : nullptr, "hidden while it was being shown");
}

bool EntityComponent::HideEntity(int entityId, const UserData& userData) {
    return Hide(entityId, false, userData);
}

bool EntityComponent::HideEntity(EntityLogic* entity, const UserData& userData) {
    if (!entity || !entity->_available) {
        Engine::Debug::LogError("HideEntity: the entity is not shown");
        return false;
    }
    return Hide(entity->_id, false, userData);
}

bool EntityComponent::Hide(int id, bool isShutdown, const UserData& userData) {
    // An id still waiting is only cancelled: it has no entity yet, so no hide callbacks run.
    if (ShowRequest* pending = FindPending(id)) {
        Cancel(*pending);
        return true;
    }
    auto it = _entities.find(id);
    if (it == _entities.end()) {
        Engine::Debug::LogError("HideEntity: entity " + std::to_string(id) + " is not shown");
        return false;
    }
    // Children first, so each child hears its detach while its parent is still whole.
    std::vector<int> children = it->second.children;
    // The list is a copy because hiding a child detaches it, which erases it from the parent's own
    // list. The count check passes over a child that an earlier callback has already hidden.
    for (int child : children)
        if (_entities.count(child)) Hide(child, isShutdown, userData);
    it = _entities.find(id);
    if (it == _entities.end()) return true; // a child's hide took the parent along
    // Detaching comes before the entry is erased, so both sides are still registered when they
    // hear of it.
    if (it->second.parent) Detach(id, userData);
    it = _entities.find(id);
    if (it == _entities.end()) return true;
    // The entry is copied and removed before OnHide, so the id is free by then and OnHide may ask
    // to show it again; that show waits in _pending.
    Info info = it->second;
    _entities.erase(it);
    std::erase(_order, id);
    std::erase(info.group->_shown, id);
    EntityLogic* logic = info.logic.Get();
    // With the logic destroyed from outside there is nothing to call back, and removing the
    // records was all that was left to do.
    if (!logic) return true;
    logic->_available = false;
    Engine::GameObject* go = logic->gameObject();
    Engine::Scene::Guard(go->name() + ".OnHide", [&] { logic->OnHide(isShutdown, userData); });
    // OnHide may have destroyed the logic, and then neither it nor its object may be used below.
    if (!info.logic) return true;
    logic->StopAllCoroutines();
    go->SetActive(false);
    // Puts the instance back under its group if something other than an attach had moved it.
    if (Engine::Transform* root = info.group->Root(); root && go->transform()->parent() != root)
        go->transform()->SetParent(root, false);
    Engine::Scene::Guard(go->name() + ".OnRecycle", [&] { logic->OnRecycle(); });
    // Freed last, so no show can take the instance while OnHide or OnRecycle still runs on it.
    for (auto& inst : info.group->_instances)
        if (inst.logic == logic) inst.used = false;
    return true;
}

void EntityComponent::HideAllLoadedEntities(const UserData& userData) {
    // Takes the front anew each round, since one hide can remove several ids. With 1, 2, 3 shown
    // and 2 attached to 1, hiding 1 removes 2 and then 1, and the next front is 3.
    while (!_order.empty()) {
        int id = _order.front();
        Hide(id, false, userData);
        if (!_order.empty() && _order.front() == id) _order.erase(_order.begin()); // never loop on a stuck id
    }
}

void EntityComponent::HideAllLoadingEntities() {
    for (auto& r : _pending)
        if (!r.cancelled) Cancel(r);
    for (auto& r : _inFlight)
        if (!r.cancelled) Cancel(r);
}

bool EntityComponent::AttachEntity(EntityLogic* child, int parentEntityId, const std::string& path,
                                   const UserData& userData) {
    if (!child || !child->_available) {
        Engine::Debug::LogError("AttachEntity: the child entity is not shown");
        return false;
    }
    return AttachEntity(child->_id, parentEntityId, path, userData);
}

bool EntityComponent::AttachEntity(int childId, int parentId, const std::string& path,
                                   const UserData& userData) {
    auto c = _entities.find(childId);
    auto p = _entities.find(parentId);
    if (childId == parentId || c == _entities.end() || p == _entities.end() || !c->second.logic ||
        !p->second.logic) {
        Engine::Debug::LogError("AttachEntity: cannot attach entity " + std::to_string(childId) +
                                " to entity " + std::to_string(parentId) + " (not shown, or the same)");
        return false;
    }
    // Walks from the new parent up to the top, to keep the attachments free of loops. With 3 under
    // 2 and 2 under 1, attaching 1 to 3 visits 3, 2 and 1, and is refused at 1.
    for (std::optional<int> up = parentId; up; up = _entities[*up].parent)
        if (*up == childId) {
            Engine::Debug::LogError("AttachEntity: entity " + std::to_string(parentId) + " is below entity " +
                                    std::to_string(childId));
            return false;
        }
    // An entity has one parent at most, so it leaves the old one first. The detach callbacks may
    // hide either entity, hence the new lookups and the check after them.
    if (c->second.parent) Detach(childId, userData);
    c = _entities.find(childId);
    p = _entities.find(parentId);
    if (c == _entities.end() || p == _entities.end()) return false;
    EntityLogic* child = c->second.logic.Get();
    EntityLogic* parent = p->second.logic.Get();
    Engine::Transform* at = parent->transform();
    // An empty path attaches at the parent's own transform. A path that is not found does not fail
    // the call, it ends up there too.
    if (!path.empty()) {
        if (Engine::Transform* found = at->Find(path))
            at = found;
        else
            Engine::Debug::LogWarning("AttachEntity: entity " + std::to_string(parentId) + " has no child '" +
                                      path + "'; attached at its root");
    }
    // Both sides are linked and the transform is moved before the callbacks, so these see the
    // finished attachment. The child hears of it first, then the parent.
    c->second.parent = parentId;
    p->second.children.push_back(childId);
    child->transform()->SetParent(at, true);
    Engine::Scene::Guard(child->name() + ".OnAttachTo", [&] { child->OnAttachTo(parent, at, userData); });
    Engine::Scene::Guard(parent->name() + ".OnAttached", [&] { parent->OnAttached(child, at, userData); });
    return true;
}

bool EntityComponent::DetachEntity(int childId, const UserData& userData) {
    auto c = _entities.find(childId);
    if (c == _entities.end() || !c->second.parent) return false;
    Detach(childId, userData);
    return true;
}

void EntityComponent::DetachChildEntities(int parentId, const UserData& userData) {
    auto p = _entities.find(parentId);
    if (p == _entities.end()) return;
    // Copied, because each detach erases from the parent's own list.
    std::vector<int> children = p->second.children;
    for (int child : children)
        DetachEntity(child, userData);
}

// Clears the link on both sides before any callback, so a callback that looks up the parent or
// children sees them already apart. Either side is passed null for the other when that logic no
// longer exists.
void EntityComponent::Detach(int childId, const UserData& userData) {
    auto c = _entities.find(childId);
    if (c == _entities.end() || !c->second.parent) return;
    int parentId = *c->second.parent;
    c->second.parent.reset();
    EntityLogic* child = c->second.logic.Get();
    EntityLogic* parent = nullptr;
    if (auto p = _entities.find(parentId); p != _entities.end()) {
        std::erase(p->second.children, childId);
        parent = p->second.logic.Get();
    }
    if (child) {
        // Back under the group's root, or left in place when the group has none.
        if (Engine::Transform* root = c->second.group->Root()) child->transform()->SetParent(root, true);
        Engine::Scene::Guard(child->name() + ".OnDetachFrom", [&] { child->OnDetachFrom(parent, userData); });
    }
    if (parent)
        Engine::Scene::Guard(parent->name() + ".OnDetached", [&] { parent->OnDetached(child, userData); });
}

EntityLogic* EntityComponent::GetParentEntity(int childId) const {
    auto c = _entities.find(childId);
    return c == _entities.end() || !c->second.parent ? nullptr : GetEntity(*c->second.parent);
}

std::vector<EntityLogic*> EntityComponent::GetChildEntities(int parentId) const {
    std::vector<EntityLogic*> out;
    auto p = _entities.find(parentId);
    if (p == _entities.end()) return out;
    for (int id : p->second.children)
        if (auto* e = GetEntity(id)) out.push_back(e);
    return out;
}

// Completes the waiting shows first and then updates the shown entities, so an entity shown in
// this call gets its first OnUpdate in it as well.
void EntityComponent::FrameworkUpdate(float elapseSeconds, float realElapseSeconds) {
    // Shows asked for before this update, in request order; shows asked for by their callbacks
    // wait for the next update.
    _inFlight = std::move(_pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before callbacks
    // add requests.
    _pending.clear();
    for (std::size_t i = 0; i < _inFlight.size(); ++i) {
        if (_inFlight[i].cancelled) continue;
        ShowRequest r = std::move(_inFlight[i]);
        // Hides the slot from FindPending. Otherwise a HideEntity called in OnShow would find this
        // request and cancel it instead of hiding the entity.
        _inFlight[i].cancelled = true;
        Complete(r);
    }
    _inFlight.clear();
    // The ids shown when the walk starts; updates may show and hide entities. (An update run from
    // inside an update finds the storage taken and makes its own.)
    std::vector<int> ids;
    ids.swap(_updating);
    ids.assign(_order.begin(), _order.end());
    for (int id : ids) {
        // Looked up by id each time, as an earlier OnUpdate may have hidden or destroyed this
        // entity.
        EntityLogic* e = GetEntity(id);
        if (!e || !e->_available) continue;
        Engine::Scene::Guard(e->name(), ".OnUpdate", [&] { e->OnUpdate(elapseSeconds, realElapseSeconds); });
    }
    // Hands the storage back, so the next update can reuse its capacity.
    ids.swap(_updating);
}

// Cancels the waiting shows, then hides each shown entity with isShutdown true, which reaches
// OnHide. The groups and their idle instances are not removed here.
void EntityComponent::Shutdown() {
    HideAllLoadingEntities();
    // Also drops requests that the cancel callbacks have just added.
    _pending.clear();
    while (!_order.empty()) {
        int id = _order.front();
        Hide(id, true, {});
        if (!_order.empty() && _order.front() == id) _order.erase(_order.begin());
    }
}

} // namespace Framework
