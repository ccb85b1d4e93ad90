/*
 * Loads one text asset for a callback and then destroys its own game object. LoadTXTFileByName
 * checks the address with ToAssetPath and starts an asynchronous read; success, failure and a
 * refused address all end in Finish. The callback runs only on success, while errors are just
 * logged.
 */
#include "Scripts/Common/JsonFileLoader.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Debug.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/WeakRef.h"
#include <filesystem>

// On failure the reason is written through why, which must not be null.
std::optional<std::string> JsonFileLoader::ToAssetPath(const std::string& url, std::string* why) {
    std::string path = url;
    if (path.rfind("file://", 0) == 0)
        path.erase(0, 7);
    else if (path.rfind("file:", 0) == 0)
        path.erase(0, 5);
    else if (path.find("://") != std::string::npos) {
        *why = "only game assets are read";
        return std::nullopt;
    }
    if (!path.empty() && path.front() == '/') {
        // An absolute file path must lie under the project root; the asset layer then checks
        // that it stays inside the asset root once links are followed.
        namespace fs = std::filesystem;
        fs::path root = fs::path(Engine::Assets::ProjectRoot()).lexically_normal();
        // With root /game, "/game/Data/a.json" becomes "Data/a.json", while "/other/a.json"
        // becomes "../other/a.json" and is refused.
        fs::path rel = fs::path(path).lexically_normal().lexically_relative(root);
        if (rel.empty() || rel.native().rfind("..", 0) == 0) {
            *why = "the file is outside the asset root";
            return std::nullopt;
        }
        path = rel.generic_string();
    }
    Engine::AssetError error;
    if (!Engine::Assets::Resolve(path, &error)) {
        *why = error.message;
        return std::nullopt;
    }
    return path;
}

void JsonFileLoader::LoadTXTFileByName(Callback callback, const std::string& url) {
    _callback = std::move(callback);
    std::string why;
    auto path = ToAssetPath(url, &why);
    if (!path) {
        Engine::Debug::LogError("error = " + why + "url=" + url);
        Finish();
        return;
    }
    // The object may be destroyed before the read ends, so the completion holds a weak reference
    // instead of this.
    Engine::WeakRef<JsonFileLoader> self(this);
    _request = Engine::Assets::LoadTextAsync(
        *path, [self, url](const std::string&, const std::string* text, const Engine::AssetError* error) {
            JsonFileLoader* me = self.Get();
            if (!me) return;
            // The request is over; clearing it keeps OnDestroy from cancelling it.
            me->_request = 0;
            if (error)
                Engine::Debug::LogError("error = " + error->message + "url=" + url);
            else if (me->_callback)
                me->_callback(*text);
            me->Finish();
        });
}

void JsonFileLoader::Finish() {
    _callback = nullptr;
    // The whole game object goes, with its other components, so the loader needs one of its own.
    Engine::Object::Destroy(gameObject());
}

void JsonFileLoader::OnDestroy() {
    if (_request) Engine::Assets::CancelAsync(_request);
    _request = 0;
}
