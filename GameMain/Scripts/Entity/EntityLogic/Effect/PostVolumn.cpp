/*
 * Copies the profile out of the user data, so the volume does not depend on its lifetime; without
 * one the volume holds no profile.
 */
#include "GameMain/Scripts/Entity/EntityLogic/Effect/PostVolumn.h"

namespace RunTime {

void PostVolumn::OnShow(const Framework::UserData& userData) {
    Framework::EntityLogic::OnShow(userData);
    const PostProcessProfile* profile = userData.Get<PostProcessProfile>();
    _postProcessVolume.profile = profile ? std::optional<PostProcessProfile>(*profile) : std::nullopt;
    _postProcessVolume.isGlobal = true;
    _postProcessVolume.weight = 1;
}

} // namespace RunTime
