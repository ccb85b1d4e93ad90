/*
 * Turns table ids into play requests: a data row supplies the asset path, the sound component
 * plays it, and the serial id it returns goes back to the caller. The music's serial id is also
 * kept in one static slot, which is how the next PlayMusic or StopMusic finds the running track.
 * Sounds and interface sounds must first pass the interval check. Mute and volume changes reach
 * the live group first and then the saved settings.
 */
#include "GameMain/Scripts/Sound/SoundExtension.h"

#include "Engine/Core/Time.h"
#include "Framework/DataTable/DataTableComponent.h"
#include "Framework/Setting/SettingComponent.h"
#include "Framework/Sound/SoundComponent.h"
#include "GameMain/Scripts/Base/GameEntry.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Definition/Constant.h"

namespace RunTime {

namespace {
// Gives null when the data table component or the table is missing, so a play method needs just
// one row check.
template <class Row> Row* Find(int id) {
    auto* dt = GameEntry::DataTable();
    if (!dt) return nullptr;
    auto* table = dt->GetDataTable<Row>();
    return table ? table->GetDataRow(id) : nullptr;
}
Framework::SoundGroup* Group(const std::string& name) {
    auto* sound = GameEntry::Sound();
    if (name.empty() || !sound) return nullptr;
    return sound->GetSoundGroup(name);
}
} // namespace

std::optional<int> SoundExtension::PlayMusic(int musicId, Framework::UserData userData) {
    // Stops before the lookup, so an unknown id still ends the current track and leaves silence.
    StopMusic();
    auto* row = Find<DRMusic>(musicId);
    auto* sound = GameEntry::Sound();
    if (!row || !sound) return std::nullopt;
    Framework::PlaySoundParams p;
    p.priority = 64;
    p.loop = true;
    p.volumeInSoundGroup = 1;
    p.fadeInSeconds = FadeVolumeDuration;
    p.spatialBlend = 0;
    s_MusicSerialId = sound->PlaySound(row->AssetNamePath, "Music", p.priority, p, std::move(userData));
    return s_MusicSerialId;
}

void SoundExtension::StopMusic() {
    if (!s_MusicSerialId) return;
    if (auto* sound = GameEntry::Sound()) sound->StopSound(*s_MusicSerialId, FadeVolumeDuration);
    // Cleared even without a sound component, so a stale id is not stopped later.
    s_MusicSerialId.reset();
}

std::optional<int> SoundExtension::PlaySound(int soundId, float interval, Framework::UserData userData) {
    auto* row = Find<DRSound>(soundId);
    auto* sound = GameEntry::Sound();
    if (!row || !sound) return std::nullopt;
    // Asked last, because a granted check restarts the interval; a missing row or component must
    // not use it up.
    if (!AudioIntervalManager::i()->GetAudioIsPlayer(soundId, interval)) return std::nullopt;
    Framework::PlaySoundParams p;
    p.priority = row->Priority;
    p.loop = row->Loop;
    p.volumeInSoundGroup = row->Volume;
    p.spatialBlend = row->SpatialBlend;
    return sound->PlaySound(row->AssetNamePath, "Sound", p.priority, p, std::move(userData));
}

std::optional<int> SoundExtension::PlayUISound(int uiSoundId, float interval, Framework::UserData userData) {
    auto* row = Find<DRUISound>(uiSoundId);
    auto* sound = GameEntry::Sound();
    if (!row || !sound) return std::nullopt;
    if (!AudioIntervalManager::i()->GetAudioIsPlayer(uiSoundId, interval)) return std::nullopt;
    Framework::PlaySoundParams p;
    p.priority = row->Priority;
    p.loop = row->Loop;
    p.volumeInSoundGroup = row->Volume;
    p.spatialBlend = 0;
    return sound->PlaySound(row->AssetNamePath, "UISound", p.priority, p, std::move(userData));
}

bool SoundExtension::IsMuted(const std::string& name) {
    auto* g = Group(name);
    // An unknown or empty group name counts as muted, matching the volume of 0 that GetVolume
    // gives.
    return g ? g->Mute() : true;
}

void SoundExtension::Mute(const std::string& name, bool mute) {
    auto* g = Group(name);
    // An unknown group returns here, so no setting is written for it.
    if (!g) return;
    g->SetMute(mute);
    if (auto* s = GameEntry::Setting()) {
        s->SetBool(Constant::Setting::Format(Constant::Setting::SoundGroupMuted, name), mute);
        s->Save();
    }
}

float SoundExtension::GetVolume(const std::string& name) {
    auto* g = Group(name);
    return g ? g->Volume() : 0.0f;
}

void SoundExtension::SetVolume(const std::string& name, float volume) {
    auto* g = Group(name);
    if (!g) return;
    g->SetVolume(volume);
    if (auto* s = GameEntry::Setting()) {
        s->SetFloat(Constant::Setting::Format(Constant::Setting::SoundGroupVolume, name), volume);
        s->Save();
    }
}

bool AudioIntervalManager::GetAudioIsPlayer(int id, float interval) {
    double now = Engine::Time::realtimeSinceStartupAsDouble();
    auto it = audioIntervalDic.find(id);
    float stored = interval;
    if (it != audioIntervalDic.end()) {
        // With an interval of 0.5 last granted at 10.0, a call at 10.3 is refused and one at 10.5
        // plays. An interval of 0 refuses nothing.
        if (now - it->second.currentTime < it->second.intervalTime) return false;
        stored = it->second.intervalTime;
    }
    audioIntervalDic[id] = Timer{now, stored};
    return true;
}

} // namespace RunTime
