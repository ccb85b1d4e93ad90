/*
 * Queues load requests and completes them one after another inside FrameworkUpdate, which moves
 * the queue into an in-flight batch and hands each request to Complete. There the asset comes from
 * the cache, or its text is read and passed to the loader of the requested type, and then the
 * matching callback runs if one was given. The cache is keyed by path and type together, so one
 * path can be held both as text and as a sprite. Callbacks run in the middle of a batch and may
 * load, cancel or shut down; the cancelled flags carry such decisions to the loop.
 */
#include "Framework/Resource/ResourceComponent.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scene/Scene.h"
#include "Framework/Base/TypeName.h"
#include "Framework/Resource/AssetSource.h"

namespace Framework {

ResourceComponent::ResourceComponent() : _source(DefaultAssetTextSource()) {
    RegisterLoader<std::string>([](const std::string&, const std::string& text, std::string*) {
        return std::make_shared<std::string>(text);
    });
    RegisterLoader<Engine::Sprite>([](const std::string& path, const std::string& bytes, std::string* error) {
        Engine::AssetError e;
        auto sprite = Engine::Sprite::FromBytes(path, bytes, &e);
        if (!sprite && error) *error = e.message;
        return sprite;
    });
}

ResourceComponent::~ResourceComponent() = default;

std::optional<std::string> ResourceComponent::ReadText(const std::string& assetPath,
                                                       std::string* error) const {
    if (!_source) {
        if (error) *error = "no asset source";
        return std::nullopt;
    }
    return _source(assetPath, error);
}

int ResourceComponent::Enqueue(const std::string& path, std::type_index type, int priority,
                               RawSuccess success, FailureCallback failure, UserData userData) {
    int id = _nextId++;
    _requests.push_back({id, path, type, priority, std::move(success), std::move(failure),
                         std::move(userData), Engine::Time::realtimeSinceStartupAsDouble()});
    return id;
}

bool ResourceComponent::CancelLoad(int requestId) {
    for (auto it = _requests.begin(); it != _requests.end(); ++it)
        if (it->id == requestId) {
            _requests.erase(it);
            return true;
        }
    for (auto& r : _inFlight)
        if (r.id == requestId && !r.cancelled) {
            // Only marked, because erasing would shift the entries FrameworkUpdate is stepping
            // through by index.
            r.cancelled = true;
            return true;
        }
    return false;
}

bool ResourceComponent::HasAsset(const std::string& assetPath) const {
    for (auto& [key, asset] : _cache)
        if (key.first == assetPath) return true;
    return false;
}

void ResourceComponent::UnloadAsset(const std::string& assetPath) {
    // Drops the path under every type it was loaded as. Holders of the shared pointer keep their
    // asset alive, and the next load reads the source again.
    std::erase_if(_cache, [&](const auto& kv) { return kv.first.first == assetPath; });
}

void ResourceComponent::Complete(Request& r) {
    std::string error;
    std::shared_ptr<void> asset;
    auto key = std::make_pair(r.path, r.type);
    // Two requests for the same path and type in one batch run the loader once: the second finds
    // what the first stored.
    if (auto it = _cache.find(key); it != _cache.end()) {
        asset = it->second;
    } else {
        auto loader = _loaders.find(r.type);
        if (loader == _loaders.end()) {
            error = "no loader for asset type " + TypeName(r.type.name());
        } else if (auto text = ReadText(r.path, &error)) {
            // A source may have written to error even though it returned text; clearing it keeps
            // that from passing as the loader's reason.
            error.clear();
            asset = loader->second(r.path, *text, &error);
            if (!asset && error.empty()) error = "the asset could not be read";
        }
        // Failures are not cached, so a later request tries the source again.
        if (asset) _cache[key] = asset;
    }
    if (asset) {
        // Counted from Enqueue, so it includes the wait for the update as well as the reading.
        float duration = static_cast<float>(Engine::Time::realtimeSinceStartupAsDouble() - r.startTime);
        if (r.success)
            Engine::Scene::Guard("asset load callback " + r.path,
                                 [&] { r.success(r.path, asset, duration, r.userData); });
        return;
    }
    // The message names the asset; keep the path in front when the source did not put it there.
    std::string message = error.rfind(r.path, 0) == 0 ? error : r.path + ": " + error;
    Engine::Debug::LogError("Asset load failed: " + message);
    if (r.failure)
        Engine::Scene::Guard("asset failure callback " + r.path,
                             [&] { r.failure(r.path, message, r.userData); });
}

void ResourceComponent::FrameworkUpdate(float, float) {
    // Only the requests made before this update; a callback's new loads complete next time.
    _inFlight = std::move(_requests);
    // A moved-from vector is only guaranteed to be valid, not empty, so it is cleared before
    // callbacks add new requests.
    _requests.clear();
    for (std::size_t i = 0; i < _inFlight.size(); ++i) {
        if (_inFlight[i].cancelled) continue;
        _inFlight[i].cancelled = true; // done: a cancel from now on finds nothing to stop
        // Complete works on a copy, so the callbacks and strings in use do not depend on the batch
        // while user code runs.
        Request r = _inFlight[i];
        Complete(r);
    }
    _inFlight.clear();
}

void ResourceComponent::Shutdown() {
    _requests.clear();
    // When a callback calls this, the batch must stay in place for the running loop, which then
    // skips the remaining requests.
    for (auto& r : _inFlight)
        r.cancelled = true;
    _cache.clear();
}

} // namespace Framework
