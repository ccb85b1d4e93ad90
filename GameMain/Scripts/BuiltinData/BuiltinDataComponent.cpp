/*
 * Loads the built-in texts when the component is deserialized, but parses them only when an Init
 * method is called, so Deserialize has to come first.
 */
#include "GameMain/Scripts/BuiltinData/BuiltinDataComponent.h"

#include "Engine/Assets/Assets.h"
#include "Framework/Localization/LocalizationComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include <nlohmann/json.hpp>

namespace RunTime {

void BuiltinDataComponent::InitBuildInfo() {
    if (!m_BuildInfoTextAsset || m_BuildInfoTextAsset->empty()) return;
    auto j = nlohmann::json::parse(*m_BuildInfoTextAsset);
    auto info = std::make_unique<BuildInfo>();
    // A missing key takes the default given here, but a key of the wrong type throws: a
    // GameVersion of 3 instead of "3" ends the call.
    info->GameVersion = j.value("GameVersion", "");
    info->InternalGameVersion = j.value("InternalGameVersion", 0);
    info->CheckVersionUrl = j.value("CheckVersionUrl", "");
    info->WindowsAppUrl = j.value("WindowsAppUrl", "");
    info->MacOSAppUrl = j.value("MacOSAppUrl", "");
    info->IOSAppUrl = j.value("IOSAppUrl", "");
    info->AndroidAppUrl = j.value("AndroidAppUrl", "");
    // Stored last, so a throw above keeps the earlier build info. A repeated successful call frees
    // the old object, and pointers from GetBuildInfo die with it.
    m_BuildInfo = std::move(info);
}

void BuiltinDataComponent::InitDefaultDictionary() {
    if (!m_DefaultDictionaryTextAsset || m_DefaultDictionaryTextAsset->empty()) return;
    // Without a localization component the text is left unparsed.
    if (auto* loc = GameEntry::Localization()) loc->ParseData(*m_DefaultDictionaryTextAsset);
}

void BuiltinDataComponent::Deserialize(const nlohmann::json& fields) {
    // Fields name text assets; their contents are read here.
    if (auto it = fields.find("buildInfo"); it != fields.end())
        m_BuildInfoTextAsset = Engine::Assets::LoadText(it->get<std::string>());
    if (auto it = fields.find("defaultDictionary"); it != fields.end())
        m_DefaultDictionaryTextAsset = Engine::Assets::LoadText(it->get<std::string>());
    if (auto it = fields.find("updateResourceForm"); it != fields.end())
        m_UpdateResourceFormTemplate = it->get<std::string>();
}

} // namespace RunTime
