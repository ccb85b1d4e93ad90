#pragma once
// The level's colour grading: shown with a style's post-processing profile as user data, it makes
// that profile the global one at full weight. Nothing in the game shows it today; the level camera
// reads the style's profile itself.
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/ScriptableObject/StyleAssets.h"
#include <optional>

namespace RunTime {

class PostVolumn : public Framework::EntityLogic {
public:
    struct Volume {
        std::optional<PostProcessProfile> profile;
        bool isGlobal = false;
        float weight = 0;
    };
    const Volume& postProcessVolume() const { return _postProcessVolume; }

protected:
    void OnShow(const Framework::UserData& userData) override;

private:
    Volume _postProcessVolume;
};

} // namespace RunTime
