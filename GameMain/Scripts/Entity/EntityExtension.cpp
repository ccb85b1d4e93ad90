/*
 * Turns requests for short-lived visuals into entity shows, each under a fresh negative id. The
 * helpers that need a record make a pooled one and pass it to Show, which returns it to the pool
 * if the request is refused. ShowEntity instead uses the component it is given and does not
 * release the user data on refusal. A failed effect record is logged and its callback still runs,
 * while the colour block, prompt and debris helpers let a missing row throw.
 */
#include "GameMain/Scripts/Entity/EntityExtension.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Framework/Entity/EntityComponent.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Entity/EntityData/DataRowLookup.h"
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"
#include "GameMain/Scripts/GameData/GameData.h"
#include <exception>

namespace RunTime {

namespace {
constexpr int PromptAssetsId = 3;
constexpr int FirstColorBlockId = 700;
constexpr int ColorBlockCount = 4;
constexpr int BrokeBlockAssetsId = 704;
constexpr float PromptTime = 2.0f;
const char* const EffectsGroup = "Effects";

// Can be null, so callers check it before they acquire a record.
Framework::EntityComponent* Own() {
    return GameEntry::Entity();
}

void RunNow(const std::function<void()>& callback) {
    if (callback) callback();
}

// A refused request never reaches a logic that would give the record back.
void Show(Framework::EntityComponent& entities, const std::string& logicType, const std::string& asset,
          const std::string& group, Framework::IReference* data) {
    if (!entities.ShowEntity(EntityExtension::GenerateSerialId(), logicType, asset, group, 0, data))
        Framework::ReferencePool::Release(data);
}
} // namespace

int EntityExtension::GenerateSerialId() {
    // Decrements before returning, so the first id is -1, then -2. Zero is never handed out, which
    // lets ShowEntity use it to mean refused.
    return --s_SerialId;
}

void EntityExtension::ShowEffect(Framework::EntityComponent&, Effects effect, const Engine::Vector3& startPos,
                                 std::function<void()> callback) {
    auto* entities = Own();
    // Whoever waits on the callback (a guard going to look) must hear it even when nothing is
    // drawn.
    if (!entities || !GameData::persistentData().Effect()) return RunNow(callback);
    EffectData* data = nullptr;
    try {
        // The callback is passed without a move because the null path below may still have to run
        // it.
        data = EffectData::Create(static_cast<int>(effect), startPos, callback);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Effect ") + std::to_string(static_cast<int>(effect)) + ": " +
                                e.what());
    }
    if (!data) return RunNow(callback);
    // These are copies, so the names do not depend on the record once it has been handed over.
    std::string logicType = data->EffectType();
    std::string asset = data->EntityAssetPath();
    Show(*entities, logicType, asset, EffectsGroup, data);
}

void EntityExtension::ShowColorBlock(Framework::EntityComponent&, const Engine::Vector3& showPos) {
    // The integer upper bound is exclusive: rolls of 0 to 3 give rows 700 to 703 and never reach
    // 704, the debris row.
    int rowId = FirstColorBlockId + Engine::Random::Range(0, ColorBlockCount);
    const auto& row = RequireRow<DREntityAssets>(rowId);
    auto* entities = Own();
    if (!entities) return;
    ColorBlockData* data = ColorBlockData::Create(showPos);
    Show(*entities, std::string(ClassPrefix) + "ColorBlock", row.AssetPath, row.GroupName, data);
}

void EntityExtension::ShowPrompt(Framework::EntityComponent&, Engine::Transform* target,
                                 Engine::Transform* player) {
    // Looked up before the record is made, so a missing row throws with nothing taken from the
    // pool.
    const auto& row = RequireRow<DREntityAssets>(PromptAssetsId);
    auto* entities = Own();
    if (!entities) return;
    PromptData* data = PromptData::Create(PromptTime, target, player);
    Show(*entities, std::string(ClassPrefix) + "Prompt", row.AssetPath, EffectsGroup, data);
}

int EntityExtension::ShowEntity(Framework::EntityComponent& entity, const std::string& type,
                                const std::string& entityAssetPath, const std::string& groupName,
                                Framework::UserData userData) {
    int id = GenerateSerialId();
    // The id is spent even on refusal: if -7 is refused the caller gets 0 and the next show uses
    // -8.
    return entity.ShowEntity(id, type, entityAssetPath, groupName, 0, std::move(userData)) ? id : 0;
}

void EntityExtension::ShowBroKeBlock(Framework::EntityComponent&, const Engine::Vector2& initPos) {
    const auto& row = RequireRow<DREntityAssets>(BrokeBlockAssetsId);
    auto* entities = Own();
    if (!entities) return;
    // The position itself is the user data. With no pooled record to give back, this bypasses
    // Show.
    entities->ShowEntity(GenerateSerialId(), std::string(ClassPrefix) + "BrokeBlock", row.AssetPath,
                         row.GroupName, 0, initPos);
}

} // namespace RunTime
