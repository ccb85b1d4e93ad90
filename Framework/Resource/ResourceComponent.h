#pragma once
// Asynchronous asset loads. LoadAsset<T>(path, priority, success, failure, userData) returns a
// request id at once; the load completes on the next update of this component, requests in the
// order they were made, and calls exactly one of the two callbacks. Typed assets come from
// loaders registered by type (RegisterLoader<T>), which turn an asset's text into a T; text
// itself (std::string) needs no loader. A loaded asset is kept and shared by later loads of the
// same path and type until UnloadAsset. Every failure is logged with the asset path.
//
// The priority is kept with the request for the callers' bookkeeping; requests complete in
// request order whatever their priority. LoadAssetAsync is the same load for a routine to wait on
// (see Awaitable). Sprites (Engine::Sprite, SVG or PNG) have a loader from the start.
#include "Framework/Base/Awaitable.h"
#include "Framework/Base/FrameworkComponent.h"
#include "Framework/Base/UserData.h"
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Framework {

class ResourceComponent : public FrameworkComponent {
public:
    // Where asset text comes from; the engine's asset root by default. Tests put a map here.
    using TextSource =
        std::function<std::optional<std::string>(const std::string& assetPath, std::string* error)>;
    using FailureCallback =
        std::function<void(const std::string& assetPath, const std::string& error, const UserData& userData)>;
    template <class T>
    using SuccessCallback = std::function<void(const std::string& assetPath, std::shared_ptr<T> asset,
                                               float duration, const UserData& userData)>;
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& assetPath, const std::string& text,
                                                    std::string* error)>;

    ResourceComponent();
    ~ResourceComponent() override;

    void SetTextSource(TextSource source) { _source = std::move(source); }
    // Reads an asset's text now through the text source.
    std::optional<std::string> ReadText(const std::string& assetPath, std::string* error) const;

    template <class T> void RegisterLoader(Loader<T> loader) {
        _loaders[std::type_index(typeid(T))] =
            [l = std::move(loader)](const std::string& p, const std::string& t,
                                    std::string* e) -> std::shared_ptr<void> { return l(p, t, e); };
    }
    template <class T> bool HasLoader() const { return _loaders.count(std::type_index(typeid(T))) != 0; }

    template <class T>
    int LoadAsset(const std::string& assetPath, int priority, SuccessCallback<T> onSuccess,
                  FailureCallback onFailure, UserData userData = {}) {
        RawSuccess raw;
        if (onSuccess)
            raw = [s = std::move(onSuccess)](const std::string& p, const std::shared_ptr<void>& a, float d,
                                             const UserData& u) {
                s(p, std::static_pointer_cast<T>(a), d, u);
            };
        return Enqueue(assetPath, std::type_index(typeid(T)), priority, std::move(raw), std::move(onFailure),
                       std::move(userData));
    }
    // The same load, finished with the asset or faulted with the error message.
    template <class T>
    Awaitable<std::shared_ptr<T>> LoadAssetAsync(const std::string& assetPath, int priority = 0,
                                                 UserData userData = {}) {
        auto task = Awaitable<std::shared_ptr<T>>::Make();
        LoadAsset<T>(
            assetPath, priority,
            [task](const std::string&, std::shared_ptr<T> asset, float, const UserData&) {
                task.SetResult(std::move(asset));
            },
            [task](const std::string&, const std::string& error, const UserData&) { task.SetError(error); },
            std::move(userData));
        return task;
    }
    // False when the request is unknown or already completed.
    bool CancelLoad(int requestId);
    std::size_t LoadingCount() const { return _requests.size(); }
    bool HasAsset(const std::string& assetPath) const;
    void UnloadAsset(const std::string& assetPath);

    void FrameworkUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    using RawSuccess =
        std::function<void(const std::string&, const std::shared_ptr<void>&, float, const UserData&)>;
    using RawLoader =
        std::function<std::shared_ptr<void>(const std::string&, const std::string&, std::string*)>;
    struct Request {
        int id;
        std::string path;
        std::type_index type;
        int priority;
        RawSuccess success;
        FailureCallback failure;
        UserData userData;
        double startTime;
        bool cancelled = false;
    };
    int Enqueue(const std::string& path, std::type_index type, int priority, RawSuccess success,
                FailureCallback failure, UserData userData);
    void Complete(Request& r);

    TextSource _source;
    std::map<std::type_index, RawLoader> _loaders;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> _cache;
    std::vector<Request> _requests;
    std::vector<Request> _inFlight; // the batch being completed
    int _nextId = 1;
};

} // namespace Framework
