#pragma once
// All game audio: music, sounds and interface sounds by table id, one music track at a time, the
// groups' mute and volume (stored in the settings), and a minimum replay interval per sound id.
// The number that gameplay and forms pass beside a sound id is that interval in seconds.
#include "Framework/Base/UserData.h"
#include "QmTools/RunTime/Utility/MonoSingleton.h"
#include <map>
#include <optional>
#include <string>

namespace RunTime {

class SoundExtension {
public:
    static constexpr float FadeVolumeDuration = 1.0f;

    static std::optional<int> PlayMusic(int musicId, Framework::UserData userData = {});
    static void StopMusic();
    static std::optional<int> PlaySound(int soundId, float interval = 0, Framework::UserData userData = {});
    static std::optional<int> PlayUISound(int uiSoundId, float interval = 0,
                                          Framework::UserData userData = {});
    static bool IsMuted(const std::string& soundGroupName);
    static void Mute(const std::string& soundGroupName, bool mute);
    static float GetVolume(const std::string& soundGroupName);
    static void SetVolume(const std::string& soundGroupName, float volume);

    // The music now playing, for tests.
    static std::optional<int> MusicSerialId() { return s_MusicSerialId; }

private:
    static inline std::optional<int> s_MusicSerialId;
};

// Refuses to replay a sound id within its interval, measured on real time. The first interval
// given for an id stays with it; a refused call does not restart it. Sound and interface sound
// ids share the one map.
class AudioIntervalManager : public QmTools::MonoSingleton<AudioIntervalManager> {
public:
    static constexpr const char* kTypeName = "RunTime.AudioIntervalManager";
    struct Timer {
        double currentTime = 0;
        float intervalTime = 0;
    };
    bool GetAudioIsPlayer(int id, float interval);
    bool WantsUpdate() const override { return false; }

private:
    std::map<int, Timer> audioIntervalDic;
};

} // namespace RunTime
