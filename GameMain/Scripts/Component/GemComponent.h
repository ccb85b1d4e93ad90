#pragma once
// Flies gem icons from a start to a target on the UI (a win's pay-out, a task prize, a wheel
// prize) and runs a callback as each lands. Icons come from a pool made under the layer's
// "GemItemRoot" when the component first runs; without that root no icon can be drawn and a
// fly-in pays at once. Reached through GameEntry::Gem().
#include "Engine/Core/Vector3.h"
#include "Engine/Scene/Behaviour.h"
#include "Engine/Scene/WeakRef.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Transform;
}

namespace Framework {
template <class T> class ObjectPool;
}

namespace RunTime {

class GemItem;
class GemItemObject;

class GemComponent : public Engine::Behaviour {
public:
    static constexpr const char* PoolName = "GemItem";

    void ShowGemItem(const Engine::Vector3& startPos, const Engine::Vector3& targetPos,
                     std::function<void()> callBack);
    // Null without a pool.
    GemItem* CreateGemItem();
    void HideGemItem(GemItem* item);
    bool HasPool() const { return _gemItemObjectPool != nullptr; }

    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
    // Template fields: genItemTemplate (asset path of an icon), instancePoolCapacity. Child
    // looked up: "GemItemRoot".
    void Deserialize(const nlohmann::json& fields) override;

private:
    std::string _genItemTemplate;
    Engine::WeakRef<Engine::Transform> _gemInstanceRoot;
    int _instancePoolCapacity = 30;
    Framework::ObjectPool<GemItemObject>* _gemItemObjectPool = nullptr;
    // Icons out of the pool, with their holders (the pool takes a holder back).
    std::vector<std::pair<const GemItem*, GemItemObject*>> _spawned;
};

} // namespace RunTime
