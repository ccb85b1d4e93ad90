#include "GameMain/Scripts/Entity/EntityTypes.h"

#include "Framework/Base/TypeRegistry.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"

namespace RunTime {

namespace {
template <class T> void Record(const char* name) {
    Framework::TypeRegistry<EntityData>::Register<T>(std::string("RunTime.") + name);
}
template <class T> void Logic(const char* name) {
    Framework::TypeRegistry<Framework::EntityLogic>::Register<T>(std::string("RunTime.") + name);
}
} // namespace

void EntityTypes::RegisterFieldTypes() {
    // Records content names: the tile records of TileInfo and the effect records of Effect. The
    // others are made by their factories only.
    Record<TileEntityData>("TileEntityData");
    Record<EnemyData>("EnemyData");
    Record<GemChestData>("GemChestData");
    Record<LifeChestData>("LifeChestData");
    Record<GoldenKeyData>("GoldenKeyData");
    Record<EffectData>("EffectData");
    Record<CircleEffectData>("CircleEffectData");
    Record<FadeEffectData>("FadeEffectData");
    Record<SmokeCloudEffectData>("SmokeCloudEffectData");
    Record<SmokeEffectData>("SmokeEffectData");

    Logic<GameStartDoor>("GameStartDoor");
}

} // namespace RunTime
