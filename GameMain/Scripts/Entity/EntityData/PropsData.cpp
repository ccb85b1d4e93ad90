/*
 * Fills pooled records for gems, life balls and ejected shells. Gems and life balls go through
 * Make, which takes a record from the pool and runs Fill on it, so their numbers come from a Props
 * row; a shell reads no row and rolls its motion at random.
 */
#include "GameMain/Scripts/Entity/EntityData/PropsData.h"

#include "Engine/Core/Random.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Definition/Constant.h"
#include "GameMain/Scripts/Entity/EntityData/DataRowLookup.h"

namespace RunTime {

void FlyingPropsData::Fill(int propsId, const Engine::Vector3& startPos) {
    const auto& row = RequireRow<DRProps>(propsId);
    _startPos = startPos;
    _flightDuration = row.Property1;
    _flightSpeed = row.Property2;
    _distance = row.Property3;
    _count = static_cast<int>(row.Property4);
}

const std::string& GemData::AssetPath() {
    return Constant::Setting::GemAssetPath;
}

GemData* GemData::Create(const Engine::Vector3& startPos) {
    return Make<GemData>(_propsId, startPos);
}

LifeBallData* LifeBallData::Create(const Engine::Vector3& startPos) {
    return Make<LifeBallData>(_propsId, startPos);
}

ShellData* ShellData::Create(std::shared_ptr<Engine::Sprite> shellSprite, const Engine::Vector3& showPos,
                             const Engine::Vector3& popDir) {
    auto* data = Framework::ReferencePool::Acquire<ShellData>();
    data->_shellSprite = std::move(shellSprite);
    data->_showPos = Engine::Vector3(showPos.x, showPos.y, 0);
    float a = Engine::Random::Range(-1.0f, 1.0f);
    float b = Engine::Random::Range(-1.0f, 1.0f);
    // Each axis gets its own offset of up to 1, so a popDir of (2, 0) ends between (1, -1) and (3,
    // 1). The result is not normalised, so its length varies as well.
    data->_popDir = Engine::Vector3(popDir.x + a, popDir.y + b, 0);
    data->_moveTime = Engine::Random::Range(0.6f, 0.8f);
    data->_moveSpeed = Engine::Random::Range(4.0f, 5.0f);
    data->_totationSpeed = static_cast<float>(Engine::Random::Range(-15, 15));
    return data;
}

} // namespace RunTime
