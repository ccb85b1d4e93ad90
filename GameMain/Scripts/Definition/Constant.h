#pragma once
// The game's shared constants: settings keys, tunables, direction tables, pickup asset paths,
// sound and music ids, asset load priorities, and the physics layer masks of Constant::Layer.
#include "Engine/Physics/LayerMask.h"
#include "GameMain/Scripts/Definition/GameGridPos.h"
#include <array>
#include <string>

namespace RunTime::Constant {

// The game's physics layers by name, each beside its mask. Despite the "Id" in their names the
// second fields are masks (the one bit of the named layer), and ray and overlap tests pass them as
// masks. A name the engine does not know gives 0, which hits nothing.
namespace Layer {
inline constexpr const char* EnemyLayerName = "Enemy";
inline constexpr const char* PlayerLayerName = "Player";
inline constexpr const char* BuildingLayerName = "Building";
inline constexpr const char* GroundLayerName = "Ground";
inline constexpr const char* PropsLayerName = "Props";
inline constexpr const char* GrassLayerName = "Grass";
inline const int EnemyLayerId = Engine::LayerMask::GetMask(EnemyLayerName);
inline const int BuildingLayerId = Engine::LayerMask::GetMask(BuildingLayerName);
inline const int GroundLayerId = Engine::LayerMask::GetMask(GroundLayerName);
inline const int PropsLayerId = Engine::LayerMask::GetMask(PropsLayerName);
inline const int PlayerLayerId = Engine::LayerMask::GetMask(PlayerLayerName);
inline const int GrassLayerId = Engine::LayerMask::GetMask(GrassLayerName);
} // namespace Layer

namespace Setting {
inline constexpr const char* Language = "Setting.Language";
inline constexpr const char* SoundGroupMuted = "Setting.{0}Muted";
inline constexpr const char* SoundGroupVolume = "Setting.{0}Volume";
inline constexpr const char* MusicMuted = "Setting.MusicMuted";
inline constexpr const char* MusicVolume = "Setting.MusicVolume";
inline constexpr const char* SoundMuted = "Setting.SoundMuted";
inline constexpr const char* SoundVolume = "Setting.SoundVolume";
inline constexpr const char* UISoundMuted = "Setting.UISoundMuted";
inline constexpr const char* UISoundVolume = "Setting.UISoundVolume";
inline constexpr const char* GameModeName = "Setting.GameMode";
inline constexpr const char* Level = "Setting.Level";
inline constexpr const char* Gem = "Setting.Gem";
inline constexpr const char* Ticket = "Setting.Ticket";
inline constexpr const char* Key = "Setting.Key";
inline constexpr const char* MapStyle = "Setting.MapStyle";
inline constexpr const char* UseSkinId = "Setting.CurrentSkinId";
inline constexpr const char* OwnSkin = "Setting.SkinState";
inline constexpr const char* GameTaskName = "Setting.{0}TaskType";
inline constexpr const char* SFX = "Setting.SFX";
inline constexpr const char* Effect = "Setting.Haptic";
inline constexpr const char* Sound = "Setting.Sound";
inline constexpr const char* Blood = "Setting.Blood";
inline constexpr const char* ShopLead = "Setting.ShopLead";
inline constexpr const char* FristGetSkin = "Setting.FristGetSkin";
inline constexpr const char* BuyNewSkinNeedGem = "Setting.NeedGem_NewSkin";
// A won level whose payout has not ended: its number, and the gems and keys still to pay.
inline constexpr const char* WonLevel = "Setting.WonLevel";
inline constexpr const char* WonGems = "Setting.WonGems";
inline constexpr const char* WonKeys = "Setting.WonKeys";

inline constexpr int GemEntityPerCount = 4;
inline constexpr float Spacing = 4.0f;
inline constexpr int SamplingRate = 4;
inline constexpr float TouchInterval = 0.12f;
inline constexpr int PriceRise = 2000;

inline const std::array<GameGridPos, 8> EightWayArray{
    GameGridPos(1, -1), GameGridPos(1, 0),  GameGridPos(1, 1),   GameGridPos(0, 1),
    GameGridPos(-1, 1), GameGridPos(-1, 0), GameGridPos(-1, -1), GameGridPos(0, -1)};
inline const std::array<GameGridPos, 4> FourWayArray{GameGridPos(0, 1), GameGridPos(1, 0), GameGridPos(0, -1),
                                                     GameGridPos(-1, 0)};
inline const std::array<GameGridPos, 4> FourAngleArray{GameGridPos(1, 1), GameGridPos(1, -1),
                                                       GameGridPos(-1, -1), GameGridPos(-1, 1)};

inline const std::string GemAssetPath = "Assets/GameMain/Entities/Props/Gem.prefab";
inline const std::string KeyAssetPath = "Assets/GameMain/Entities/Props/GoldenKey.prefab";
inline const std::string BulletAssetPath = "Assets/GameMain/Entities/Item/Bullet.prefab";
inline const std::string ShellAssetPath = "Assets/GameMain/Entities/Item/Shell.prefab";

// Replaces "{0}" in a key pattern.
std::string Format(const char* pattern, const std::string& arg);
} // namespace Setting

namespace Sound {
// The music of the level being built.
extern int cur_music;
inline constexpr int Menu_Music = 1;
inline constexpr int Battle_Music = 2;
inline constexpr int Limited_Time_Music = 3;
inline constexpr int Main_UI_Music = 4;
inline constexpr int Open_UISound = 10000;
inline constexpr int Close_UISound = 10001;
inline constexpr int ChangeSkin_UISound = 10002;
inline constexpr int InvalidClicks_UISound = 10003;
inline constexpr int FinishTask_UISound = 10004;
inline constexpr int GetGem_UISound = 10005;
inline constexpr int Expenses_UISound = 10006;
inline constexpr int GetSkin_UISound = 10007;
inline constexpr int Success_UISound = 10008;
inline constexpr int LevelUp_UISound = 10009;
inline constexpr int Fail_UISound = 10010;
inline constexpr int Pop_UISound = 10011;
inline constexpr int Rotation_UISound = 10012;
inline constexpr int OpenTreasureBox_UISound = 10013;
} // namespace Sound

namespace AssetPriority {
inline constexpr int ConfigAsset = 100;
inline constexpr int DataTableAsset = 100;
inline constexpr int DictionaryAsset = 100;
inline constexpr int FontAsset = 50;
inline constexpr int MusicAsset = 20;
inline constexpr int SceneAsset = 0;
inline constexpr int SoundAsset = 30;
inline constexpr int UIFormAsset = 50;
inline constexpr int UISoundAsset = 30;
inline constexpr int MyAircraftAsset = 90;
inline constexpr int AircraftAsset = 80;
inline constexpr int ThrusterAsset = 30;
inline constexpr int WeaponAsset = 30;
inline constexpr int ArmorAsset = 30;
inline constexpr int BulletAsset = 80;
inline constexpr int AsteroiAsset = 80;
inline constexpr int EffectAsset = 80;
} // namespace AssetPriority

} // namespace RunTime::Constant
