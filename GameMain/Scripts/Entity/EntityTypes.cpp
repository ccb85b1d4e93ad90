/*
 * Fills two type registries, one of entity records and one of entity logic, so that content can
 * pick a class by its name in text. Record and Logic each put "RunTime." before the given name and
 * register the class under their own base type, and RegisterFieldTypes calls them once for each
 * class. It has to run before one of these names is first looked up.
 */
#include "GameMain/Scripts/Entity/EntityTypes.h"

#include "Framework/Base/TypeRegistry.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/Entity/EntityData/EnemyPartData.h"
#include "GameMain/Scripts/Entity/EntityData/PlayerData.h"
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"
#include "GameMain/Scripts/Entity/EntityData/TileEntityData.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/CircleEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/FadeEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/PhizEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/PostVolumn.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/SelectedEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/Effect/SmokeEffect.h"
#include "GameMain/Scripts/Entity/EntityLogic/Props/ColorBlock.h"
#include "GameMain/Scripts/Entity/EntityLogic/Props/Gem.h"
#include "GameMain/Scripts/Entity/EntityLogic/Props/Shell.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/AutomaticGate.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Floor.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/FragileWall.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GameStartDoor.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GemChest.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/GoldenKey.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/Grass.h"
#include "GameMain/Scripts/Entity/EntityLogic/TileEntity/RectangleBox.h"

namespace RunTime {

namespace {
// Record<GemChestData>("GemChestData") registers the key "RunTime.GemChestData". The compiler does
// not compare the string with the type, so the two must be kept in step by hand.
template <class T> void Record(const char* name) {
    Framework::TypeRegistry<EntityData>::Register<T>(std::string("RunTime.") + name);
}
// Works like Record, but the base type EntityLogic selects a different registry, so logic names
// and record names are looked up apart from each other.
template <class T> void Logic(const char* name) {
    Framework::TypeRegistry<Framework::EntityLogic>::Register<T>(std::string("RunTime.") + name);
}
} // namespace

// The calls do not depend on one another, so their order is free. A new class needs its full
// definition included above and a line here, in the record half or the logic half according to its
// base.
void EntityTypes::RegisterFieldTypes() {
    // Records content names: the tile records of TileInfo and the effect records of Effect. The
    // others are made by their factories only.
    Record<TileEntityData>("TileEntityData");
    // A record may stand here without a logic class to match: no enemy logic is registered in the
    // list below.
    Record<EnemyData>("EnemyData");
    Record<GemChestData>("GemChestData");
    Record<LifeChestData>("LifeChestData");
    Record<GoldenKeyData>("GoldenKeyData");
    Record<EffectData>("EffectData");
    Record<CircleEffectData>("CircleEffectData");
    Record<FadeEffectData>("FadeEffectData");
    Record<SmokeCloudEffectData>("SmokeCloudEffectData");
    Record<SmokeEffectData>("SmokeEffectData");
    // Named by the kill banner's row; made by its own factory, never by ShowEffect.
    Record<ImageEffectData>("ImageEffectData");

    Logic<Floor>("Floor");
    Logic<FragileWall>("FragileWall");
    // SturdyWall has no include under its own name above; its declaration comes in through another
    // header. The same goes for SquareBox and LifeChest, so removing an include that looks
    // unrelated can break these lines.
    Logic<SturdyWall>("SturdyWall");
    Logic<RectangleBox>("RectangleBox");
    Logic<SquareBox>("SquareBox");
    Logic<GameStartDoor>("GameStartDoor");
    Logic<AutomaticGate>("AutomaticGate");
    Logic<GemChest>("GemChest");
    Logic<LifeChest>("LifeChest");
    Logic<GoldenKey>("GoldenKey");
    Logic<Grass>("Grass");

    Logic<Gem>("Gem");
    Logic<LifeBall>("LifeBall");
    // This string has to stay as it is: EnemyWeapon asks for its shell by text, the class prefix
    // followed by "Shell", while it names Bullet as a template argument.
    Logic<Shell>("Shell");
    Logic<ColorBlock>("ColorBlock");
    Logic<BrokeBlock>("BrokeBlock");

    Logic<CircleEffect>("CircleEffect");
    Logic<EatkeyEffect>("EatkeyEffect");
    Logic<FrostEffect>("FrostEffect");
    // The spelling is part of the key. Changing it here without changing the text that refers to
    // it makes the lookup miss.
    Logic<InjuriedEffect>("InjuriedEffect");
    Logic<KillEffect>("KillEffect");
    Logic<ProminenceEffect>("ProminenceEffect");
    Logic<TriggerTrapEffect>("TriggerTrapEffect");
    Logic<UnLockEffect>("UnLockEffect");
    Logic<FadeEffect>("FadeEffect");
    Logic<GemEffect>("GemEffect");
    Logic<KeyEffect>("KeyEffect");
    Logic<LifeBallEffect>("LifeBallEffect");
    Logic<SmokeEffect>("SmokeEffect");
    Logic<MuzzleSmokeEffect>("MuzzleSmokeEffect");
    Logic<SmokeCloudEffect>("SmokeCloudEffect");
    Logic<PhizEffect>("PhizEffect");
    Logic<ImageEffect>("ImageEffect");
    Logic<EjectedShellEffect>("EjectedShellEffect");
    Logic<ExplodeEffect>("ExplodeEffect");
    Logic<MuzzleFlashEffect>("MuzzleFlashEffect");
    Logic<SelectedEffect>("SelectedEffect");
    Logic<HintEffect>("HintEffect");
    Logic<Prompt>("Prompt");
    Logic<PostVolumn>("PostVolumn");
}

} // namespace RunTime
