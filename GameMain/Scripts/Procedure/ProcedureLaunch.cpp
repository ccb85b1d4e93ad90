#include "GameMain/Scripts/Procedure/ProcedureLaunch.h"

#include "GameMain/Scripts/GameData/GameData.h"
#include "GameMain/Scripts/Procedure/ProcedureSplash.h"
#include "GameMain/Scripts/Sound/SoundExtension.h"
#include <clocale>
#include <locale>

namespace RunTime {

void ProcedureLaunch::OnEnter(ProcedureOwner&) {
    // The game's culture is "en-US": numbers read and written with a decimal point, whatever
    // the machine's own settings say.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_NUMERIC, "C");
    InitSoundSettings();
}

void ProcedureLaunch::InitSoundSettings() {
    auto& data = GameData::persistentData();
    SoundExtension::Mute("Music", !data.Sound());
    SoundExtension::SetVolume("Music", 0.3f);
    SoundExtension::Mute("Sound", !data.SFX());
    SoundExtension::SetVolume("Sound", 1.0f);
    SoundExtension::Mute("UISound", !data.SFX());
    SoundExtension::SetVolume("UISound", 1.0f);
}

void ProcedureLaunch::OnUpdate(ProcedureOwner& owner, float, float) {
    ChangeState<ProcedureSplash>(owner);
}

} // namespace RunTime
