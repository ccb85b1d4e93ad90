/*
 * Declares the record for each game table and the column list that drives its reading and writing.
 * DataRowTemplate reads the id, then hands Columns a visitor that fills the fields from text or
 * bytes; ToBytes runs the same list to write them. The order of the v(...) calls is therefore the
 * file layout, and each field's C++ type selects its encoding. When all columns were read without
 * error, AfterParse runs; rows that declare their own use it to derive values or refuse the row,
 * and the others inherit one that accepts.
 */
#pragma once
// The game's data-table rows: one class per table, named "DR" + the table name, columns in the
// tables' column order. Rows are made and owned by the framework's data tables.
#include "Engine/Core/Vector2.h"
#include "GameMain/Scripts/DataTable/DataRowTemplate.h"
#include <string>
#include <utility>
#include <vector>

namespace RunTime {

class DRBullet : public DataRowTemplate<DRBullet> {
public:
    std::string EntityAssetPath, EntityGroupName, SpriteAssetPath;
    // A template because the text, binary and writing visitors are unrelated types. ToBytes casts
    // away const to call it, so a column list must only hand fields to the visitor and must not
    // change them itself.
    template <class V> void Columns(V& v) {
        v("EntityAssetPath", EntityAssetPath);
        v("EntityGroupName", EntityGroupName);
        v("SpriteAssetPath", SpriteAssetPath);
    }
};

// Rows with a small array of numbered properties built from their property columns.
template <class T> class PropertyArray {
public:
    // Zero until AfterParse has filled the list, since the list is not built by the column
    // visitor.
    int PropertyCount() const { return static_cast<int>(_items.size()); }
    // Takes the stored id, which starts at 1 in the rows below, and throws std::out_of_range when
    // no entry has it. The reference points into the row's list, so parsing the row again can
    // invalidate it.
    const T& GetProperty(int id) const;
    // Takes a zero-based position, so GetPropertyAt(0) and GetProperty(1) return the same entry of
    // a parsed row. A negative or too large index throws std::out_of_range.
    const T& GetPropertyAt(int index) const;

protected:
    // Pairs of id and value. The values are copies of the property columns, so changing a
    // PropertyN field later does not show up here until AfterParse runs again.
    std::vector<std::pair<int, T>> _items;
};

class DREffect : public DataRowTemplate<DREffect>, public PropertyArray<std::string> {
public:
    std::string EntityAssetPath, EffectType, EffectDataType;
    float TotalTime = 0;
    std::string Property1, Property2, Property3, Property4;
    template <class V> void Columns(V& v) {
        v("EntityAssetPath", EntityAssetPath);
        v("EffectType", EffectType);
        v("EffectDataType", EffectDataType);
        // The fourth column of the row's own, so column 6 in a text line and in binary error
        // messages, because counting starts at 3.
        v("TotalTime", TotalTime);
        v("Property1", Property1);
        v("Property2", Property2);
        v("Property3", Property3);
        v("Property4", Property4);
    }
    // Hides the base version instead of overriding a virtual one. The template reaches it through
    // a cast to the derived class, so it must stay callable with a single std::string pointer, or
    // the row stops compiling.
    bool AfterParse(std::string* error);
};

class DREnemy : public DataRowTemplate<DREnemy> {
public:
    int SkinID = 0, WeaponID = 0, FovID = 0;
    std::string SelectEntityPath;
    // Stored as "min|max"; read into PatrolRangeValue. Fewer than two parts leave
    // HasPatrolRange false: the enemy record cannot be built from such a row.
    std::string PatrolRange;
    float PatrolSpeed = 0, ObserveInterval = 0, FollowUpSpeed = 0, FollowUpTime = 0, HearingRange = 0;
    int DropGemCount = 0, ConcentrateFireRange = 0;
    // Derived by AfterParse and absent from Columns, so it is never written out; ToBytes stores
    // the PatrolRange text instead.
    Engine::Vector2 PatrolRangeValue;
    bool HasPatrolRange = false;
    template <class V> void Columns(V& v) {
        v("SkinID", SkinID);
        v("WeaponID", WeaponID);
        v("FovID", FovID);
        v("SelectEntityPath", SelectEntityPath);
        // Read as plain text at column 7. A malformed range therefore does not fail the column
        // read; AfterParse decides what it means.
        v("PatrolRange", PatrolRange);
        v("PatrolSpeed", PatrolSpeed);
        v("ObserveInterval", ObserveInterval);
        v("FollowUpSpeed", FollowUpSpeed);
        v("FollowUpTime", FollowUpTime);
        v("HearingRange", HearingRange);
        v("DropGemCount", DropGemCount);
        v("ConcentrateFireRange", ConcentrateFireRange);
    }
    // Accepts any row that was read: a missing or non-numeric range only affects the derived
    // fields.
    bool AfterParse(std::string* error);
};

class DREnemyFOV : public DataRowTemplate<DREnemyFOV> {
public:
    std::string EntityAssetName, EntityGroupName, MaterialAssetName;
    float RayDistance = 0;
    int RayCount = 0;
    float RayAngle = 0, CheckInterval = 0;
    template <class V> void Columns(V& v) {
        v("EntityAssetName", EntityAssetName);
        v("EntityGroupName", EntityGroupName);
        v("MaterialAssetName", MaterialAssetName);
        v("RayDistance", RayDistance);
        // An integer between floats. In binary it has a variable length, so declaring it float
        // would shift every column after it.
        v("RayCount", RayCount);
        v("RayAngle", RayAngle);
        v("CheckInterval", CheckInterval);
    }
};

class DREnemySkin : public DataRowTemplate<DREnemySkin> {
public:
    std::string EntityAssetName, EntityGroupName, AssetName;
    template <class V> void Columns(V& v) {
        v("EntityAssetName", EntityAssetName);
        v("EntityGroupName", EntityGroupName);
        v("AssetName", AssetName);
    }
};

class DREnemyWeapon : public DataRowTemplate<DREnemyWeapon> {
public:
    std::string EntityAssetPath, EntityGroupName;
    // Plain integers as far as this row is concerned: nothing here checks that rows with these ids
    // exist in other tables.
    int BulletId = 0, ShellId = 0, SoundId = 0;
    std::string Type;
    float Damage = 0, OffsetRange = 0, ShootRange = 0, AttackInterval = 0;
    int BulletCount = 0;
    float BulletSpeed = 0;
    template <class V> void Columns(V& v) {
        v("EntityAssetPath", EntityAssetPath);
        v("EntityGroupName", EntityGroupName);
        v("BulletId", BulletId);
        v("ShellId", ShellId);
        v("SoundId", SoundId);
        // Kept as text without checking it against a list of known values, so an unknown type
        // still parses.
        v("Type", Type);
        v("Damage", Damage);
        v("OffsetRange", OffsetRange);
        v("ShootRange", ShootRange);
        v("AttackInterval", AttackInterval);
        v("BulletCount", BulletCount);
        v("BulletSpeed", BulletSpeed);
    }
};

class DREntityAssets : public DataRowTemplate<DREntityAssets> {
public:
    std::string AssetPath, GroupName;
    template <class V> void Columns(V& v) {
        v("AssetPath", AssetPath);
        v("GroupName", GroupName);
    }
};

// TypeId is one of the five task kinds; the table must offer every kind, since the menu's slots
// and the task that replaces a claimed one are drawn from it.
class DRGameTask : public DataRowTemplate<DRGameTask> {
public:
    int TypeId = 0, Reward = 0, Condition = 0;
    template <class V> void Columns(V& v) {
        v("TypeId", TypeId);
        v("Reward", Reward);
        v("Condition", Condition);
    }
    // Refuses a row whose TypeId is outside the five kinds. Reward and Condition are accepted with
    // any integer value.
    bool AfterParse(std::string* error);
    // Separate from AfterParse because a single row cannot tell whether another kind is missing.
    // Call it with all rows of the table and no null pointers; error may be null.
    static bool CheckTable(const std::vector<const DRGameTask*>& rows, std::string* error);
};

class DRLevel : public DataRowTemplate<DRLevel> {
public:
    std::string AssetPath;
    template <class V> void Columns(V& v) { v("AssetPath", AssetPath); }
};

class DRLimitedTimeLevel : public DataRowTemplate<DRLimitedTimeLevel> {
public:
    float TotalTime = 0;
    template <class V> void Columns(V& v) { v("TotalTime", TotalTime); }
};

class DRPlayerSkin : public DataRowTemplate<DRPlayerSkin> {
public:
    std::string EntityAssetName, EntityGroupName, SkinAssetName;
    // Eight ids in a run of the same type. Swapping two in Columns would still compile and parse,
    // but each would receive the other's value, so compare the order with the table when editing.
    int InjuriedEffectId = 0, KillEffectId = 0, AppearEffectId = 0, InjuriedSoundId = 0, KillSoundId = 0,
        AppearSoundId = 0, RunSoundId = 0, DieSoundId = 0;
    template <class V> void Columns(V& v) {
        v("EntityAssetName", EntityAssetName);
        v("EntityGroupName", EntityGroupName);
        v("SkinAssetName", SkinAssetName);
        v("InjuriedEffectId", InjuriedEffectId);
        v("KillEffectId", KillEffectId);
        v("AppearEffectId", AppearEffectId);
        v("InjuriedSoundId", InjuriedSoundId);
        v("KillSoundId", KillSoundId);
        v("AppearSoundId", AppearSoundId);
        v("RunSoundId", RunSoundId);
        v("DieSoundId", DieSoundId);
    }
};

// Unlike an effect row, the properties are floats and there are no other columns, so Property1 is
// column 3 and Property5 is column 7.
class DRProps : public DataRowTemplate<DRProps>, public PropertyArray<float> {
public:
    float Property1 = 0, Property2 = 0, Property3 = 0, Property4 = 0, Property5 = 0;
    template <class V> void Columns(V& v) {
        v("Property1", Property1);
        v("Property2", Property2);
        v("Property3", Property3);
        v("Property4", Property4);
        v("Property5", Property5);
    }
    bool AfterParse(std::string* error);
};

// A lucky-wheel slot: RewardType 1 (gems) or 2 (a skin), and a positive draw weight.
class DRReward : public DataRowTemplate<DRReward> {
public:
    int RewardType = 0, Weight = 0, GemCount = 0;
    template <class V> void Columns(V& v) {
        v("RewardType", RewardType);
        v("Weight", Weight);
        v("GemCount", GemCount);
    }
    // Checks the type, then the weight, then the gem count, and reports only the first one that
    // fails.
    bool AfterParse(std::string* error);
};

class DRShell : public DataRowTemplate<DRShell> {
public:
    std::string EntityAssetPath, SpriteAssetPath;
    template <class V> void Columns(V& v) {
        v("EntityAssetPath", EntityAssetPath);
        v("SpriteAssetPath", SpriteAssetPath);
    }
};

class DRTileInfo : public DataRowTemplate<DRTileInfo> {
public:
    std::string LoginType, DataType;
    int ComplexCount = 0, MaxHp = 0;
    bool CanWalk = false;
    template <class V> void Columns(V& v) {
        v("LoginType", LoginType);
        v("DataType", DataType);
        v("ComplexCount", ComplexCount);
        v("MaxHp", MaxHp);
        // One byte in the binary form, where the integers before it vary in length.
        v("CanWalk", CanWalk);
    }
};

class DRTileStyle : public DataRowTemplate<DRTileStyle> {
public:
    std::string AssetPath;
    template <class V> void Columns(V& v) { v("AssetPath", AssetPath); }
};

class DRMusic : public DataRowTemplate<DRMusic> {
public:
    std::string AssetNamePath;
    template <class V> void Columns(V& v) { v("AssetNamePath", AssetNamePath); }
};

class DRSound : public DataRowTemplate<DRSound> {
public:
    std::string AssetNamePath;
    int Priority = 0;
    bool Loop = false;
    float Volume = 0, SpatialBlend = 0, MaxDistance = 0;
    template <class V> void Columns(V& v) {
        v("AssetNamePath", AssetNamePath);
        v("Priority", Priority);
        // Column 5, before the volume in column 6.
        v("Loop", Loop);
        v("Volume", Volume);
        v("SpatialBlend", SpatialBlend);
        v("MaxDistance", MaxDistance);
    }
};

// Note the column order differs from DRSound: volume before loop.
class DRUISound : public DataRowTemplate<DRUISound> {
public:
    std::string AssetNamePath;
    int Priority = 0;
    float Volume = 0;
    bool Loop = false;
    template <class V> void Columns(V& v) {
        v("AssetNamePath", AssetNamePath);
        v("Priority", Priority);
        // Column 5 here, with Loop in column 6. Copying the DRSound order would make the binary
        // reader take one byte of the volume as the flag and misread the rest.
        v("Volume", Volume);
        v("Loop", Loop);
    }
};

class DRUIForm : public DataRowTemplate<DRUIForm> {
public:
    std::string AssetName, UIGroupName;
    bool AllowMultiInstance = false, PauseCoveredUIForm = false;
    template <class V> void Columns(V& v) {
        v("AssetName", AssetName);
        v("UIGroupName", UIGroupName);
        // Both flags default to false, but a parsed row takes them from its columns.
        v("AllowMultiInstance", AllowMultiInstance);
        v("PauseCoveredUIForm", PauseCoveredUIForm);
    }
};

class DRScene : public DataRowTemplate<DRScene> {
public:
    std::string AssetName;
    int BackgroundMusicId = 0;
    template <class V> void Columns(V& v) {
        v("AssetName", AssetName);
        // Stored as read; the row does not check that a music row with this id exists.
        v("BackgroundMusicId", BackgroundMusicId);
    }
};

class DRThruster : public DataRowTemplate<DRThruster> {
public:
    float Speed = 0;
    // A single float column, so a binary row is the encoded id plus four bytes: five bytes for id
    // 1.
    template <class V> void Columns(V& v) { v("Speed", Speed); }
};

} // namespace RunTime
