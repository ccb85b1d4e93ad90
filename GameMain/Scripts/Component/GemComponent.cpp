/*
 * Keeps gem icons in a named object pool and lends one to each fly-in. Start builds the pool; a
 * fly-in takes an icon with its pool holder, notes the pair in _spawned and gives the icon the
 * callback; HideGemItem looks the pair up to return the holder. Without a pool the callback runs
 * at once, so a reward does not depend on its picture.
 */
#include "GameMain/Scripts/Component/GemComponent.h"

#include "Engine/Assets/Template.h"
#include "Engine/Core/Debug.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/UI/UIFields.h"
#include "Framework/ObjectPool/ObjectPool.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/UI/GUIForm.h"
#include "GameMain/Scripts/UIGem/GemItem.h"
#include "GameMain/Scripts/UIGem/GemItemObject.h"
#include <nlohmann/json.hpp>

namespace RunTime {

void GemComponent::Deserialize(const nlohmann::json& fields) {
    Engine::UIFields::Read(fields, "GemComponent", "genItemTemplate", _genItemTemplate);
    Engine::UIFields::Read(fields, "GemComponent", "instancePoolCapacity", _instancePoolCapacity);
}

void GemComponent::Start() {
    _gemInstanceRoot = GUIForm::FindChild(transform(), "GemItemRoot");
    auto* pools = GameEntry::ObjectPool();
    if (!_gemInstanceRoot || _genItemTemplate.empty() || !pools) {
        Engine::Debug::LogError("GemComponent: its layer '" + gameObject()->name() +
                                "' has no GemItemRoot or icon template; gems are paid without icons");
        return;
    }
    // Pools are found by name, so one left under this name is dropped first; its factory would
    // still build icons under the root it was made with.
    if (auto* old = pools->GetObjectPool<GemItemObject>(PoolName); old) pools->DestroyObjectPool(PoolName);
    // The factory captures copies of the root reference and the path, not this, and the weak root
    // lets it refuse once the root is gone.
    Engine::WeakRef<Engine::Transform> root = _gemInstanceRoot;
    std::string asset = _genItemTemplate;
    _gemItemObjectPool = pools->CreateObjectPool<GemItemObject>(
        PoolName,
        [root, asset](const std::string&) -> std::unique_ptr<GemItemObject> {
            if (!root) return nullptr;
            Engine::GameObject* go = Engine::Template::Instantiate(asset, root.Get());
            auto* item = go ? go->GetComponent<GemItem>() : nullptr;
            if (!item) {
                Engine::Debug::LogError("GemComponent: " + asset + " has no GemItem");
                if (go) Engine::Object::Destroy(go);
                return nullptr;
            }
            go->SetActive(false);
            return GemItemObject::Create(item);
        },
        static_cast<std::size_t>(_instancePoolCapacity > 0 ? _instancePoolCapacity : 0));
}

void GemComponent::OnDestroy() {
    // The holders belong to the pool, so the pairs pointing at them are dropped before it is.
    _spawned.clear();
    if (auto* pools = GameEntry::ObjectPool(); pools && _gemItemObjectPool)
        pools->DestroyObjectPool(PoolName);
    _gemItemObjectPool = nullptr;
}

GemItem* GemComponent::CreateGemItem() {
    if (!_gemItemObjectPool) return nullptr;
    // Gives up after two holders whose icon is gone; the caller then gets null, as it does without
    // a pool.
    for (int tries = 0; tries < 2; ++tries) {
        GemItemObject* o = _gemItemObjectPool->Spawn();
        if (!o) return nullptr;
        if (GemItem* item = o->Target()) {
            _spawned.push_back({item, o});
            return item;
        }
        // Its icon is gone: give the holder back, so the pool frees it, and try a new one.
        _gemItemObjectPool->Unspawn(o);
    }
    return nullptr;
}

void GemComponent::HideGemItem(GemItem* item) {
    if (!item) return;
    // The icon is reset while it is still out of the pool. One that is not in _spawned is reset
    // but not returned, so a second call cannot give the same holder back twice.
    item->ResetItem();
    for (auto it = _spawned.begin(); it != _spawned.end(); ++it)
        if (it->first == item) {
            if (_gemItemObjectPool) _gemItemObjectPool->Unspawn(it->second);
            _spawned.erase(it);
            return;
        }
}

void GemComponent::ShowGemItem(const Engine::Vector3& startPos, const Engine::Vector3& targetPos,
                               std::function<void()> callBack) {
    GemItem* item = CreateGemItem();
    if (!item) {
        // No icon to draw: the gems are paid all the same.
        if (callBack) callBack();
        return;
    }
    item->Init(startPos, targetPos, std::move(callBack));
}

} // namespace RunTime
