#pragma once
// Data built into the application: the build information (JSON) and the default dictionary.
// Both are read only on request; an absent or empty text does nothing and logs nothing.
#include "Framework/Base/FrameworkComponent.h"
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace RunTime {

struct BuildInfo {
    std::string GameVersion;
    int InternalGameVersion = 0;
    std::string CheckVersionUrl, WindowsAppUrl, MacOSAppUrl, IOSAppUrl, AndroidAppUrl;
};

class BuiltinDataComponent : public Framework::FrameworkComponent {
public:
    // Texts as the level designer set them on the component (asset text, may be empty).
    std::optional<std::string> m_BuildInfoTextAsset;
    std::optional<std::string> m_DefaultDictionaryTextAsset;
    std::string m_UpdateResourceFormTemplate; // template asset path of the resource-update form

    const BuildInfo* GetBuildInfo() const { return m_BuildInfo.get(); }
    const std::string& UpdateResourceFormTemplate() const { return m_UpdateResourceFormTemplate; }

    // Throws nlohmann::json errors on malformed build information, as any bad asset data does.
    void InitBuildInfo();
    void InitDefaultDictionary();

    void Deserialize(const nlohmann::json& fields) override;

private:
    std::unique_ptr<BuildInfo> m_BuildInfo;
};

} // namespace RunTime
