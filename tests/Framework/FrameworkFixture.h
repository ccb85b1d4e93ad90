/*
 * Starts the framework on the test app before each test and replaces its template and text loading
 * with callbacks that look in two maps. The callbacks read the maps when called, so a test can
 * fill them after SetUp has run.
 */
#pragma once
// A headless app with the framework on it. Templates come from an in-memory table (asset path ->
// builder) and asset text from a map, so tests need no files.
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Framework/Base/FrameworkEntry.h"
#include "Framework/Entity/EntityComponent.h"
#include "Framework/Event/EventComponent.h"
#include "Framework/Resource/ResourceComponent.h"
#include "Framework/UI/UIComponent.h"
#include "support/EngineFixture.h"
#include <functional>
#include <map>
#include <string>

namespace TestSupport {

class FrameworkFixture : public EngineFixture {
protected:
    using Builder = std::function<void(Engine::GameObject* root)>;

    void SetUp() override {
        // Has to come first, since Init below needs the app.
        EngineFixture::SetUp();
        Framework::FrameworkOptions options;
        options.dataDir = dataDir;
        Framework::FrameworkEntry::Init(*app, options);
        auto instantiate = [this](const std::string& path, Engine::Transform* parent,
                                  std::string* error) -> Engine::GameObject* {
            auto it = templates.find(path);
            if (it == templates.end()) {
                *error = path + ": file not found";
                return nullptr;
            }
            // Counts only paths that were found; a failed lookup returns before this.
            ++instantiations;
            // The object is named after the last path part: "UI/Menu.prefab" gives "Menu.prefab".
            // Without a slash, rfind returns npos, and npos + 1 wraps to 0, so the whole path is
            // used.
            Engine::GameObject* go = scene().CreateGameObject(path.substr(path.rfind('/') + 1), parent);
            // An empty builder is allowed and leaves a bare object.
            if (it->second) it->second(go);
            return go;
        };
        Get<Framework::EntityComponent>()->SetInstantiator(instantiate);
        Get<Framework::UIComponent>()->SetInstantiator(instantiate);
        Get<Framework::ResourceComponent>()->SetTextSource(
            [this](const std::string& path, std::string* error) -> std::optional<std::string> {
                auto it = texts.find(path);
                if (it == texts.end()) {
                    *error = path + ": file not found";
                    return std::nullopt;
                }
                // An empty text still counts as found; only a path absent from the map is an
                // error.
                return it->second;
            });
    }

    template <class T> T* Get() { return Framework::FrameworkEntry::Get<T>(); }

    std::map<std::string, Builder> templates;
    std::map<std::string, std::string> texts;
    int instantiations = 0;
    std::string dataDir; // set before SetUp to open settings
};

} // namespace TestSupport
