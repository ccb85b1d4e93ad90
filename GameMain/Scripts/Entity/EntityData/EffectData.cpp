/*
 * Turns Effect table rows and caller values into pooled records for short-lived visual entities.
 * Row-based factories look the row up first, then take a record from the pool and copy the values
 * in. EffectData::Create picks the record class by name and lets that class parse its own text
 * properties through the virtual InitCustomData. The hint, colour block and pointer factories use
 * no table. Errors found before a record is taken leave nothing to return, and later ones must
 * release it first.
 */
#include "GameMain/Scripts/Entity/EntityData/EffectData.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/Transform.h"
#include "Framework/Entity/EntityLogic.h"
#include "GameMain/Scripts/DataTable/DataRows.h"
#include "GameMain/Scripts/Entity/EntityData/DataRowLookup.h"
#include <stdexcept>

namespace RunTime {

namespace {
std::string RowText(int id) {
    return "DREffect row " + std::to_string(id);
}

// The ordinary parse: text that is not a number is a data error.
float Strict(const DREffect& row, const std::string& text, const char* column) {
    // ParseFloat gets a local, so the record's field is assigned only after the parse has
    // succeeded. Text such as "abc" in Property1 of row 7 throws "DREffect row 7: Property1 is not
    // a number: 'abc'".
    float v = 0;
    if (!Framework::DataRowReader::ParseFloat(text, &v))
        throw std::runtime_error(RowText(row.Id()) + ": " + column + " is not a number: '" + text + "'");
    return v;
}

// Unlike Strict, this turns unreadable text into 0, so "1.5" gives 1.5 and "abc" gives 0 with no
// error.
float Lenient(const std::string& text) {
    float v = 0;
    return Framework::DataRowReader::ParseFloat(text, &v) ? v : 0.0f;
}
} // namespace

// A missing row is reported by null here, not by an exception as in ImageEffectData::Create, so
// callers must test the result. Bad content in a row that exists still throws.
EffectData* EffectData::Create(int effectId, const Engine::Vector3& showPos, std::function<void()> callback) {
    const DREffect* row = FindRow<DREffect>(effectId);
    if (!row) return nullptr;
    std::string logicType = "RunTime." + row->EffectType;
    // The logic class is only checked here, not created. Checking before Acquire means this throw
    // has no pooled record to give back.
    if (!Framework::TypeRegistry<Framework::EntityLogic>::Has(logicType))
        throw std::runtime_error(RowText(effectId) + ": unknown effect class '" + logicType + "'");
    std::string dataType = "RunTime." + row->EffectDataType;
    std::string error;
    EntityData* made = Framework::ReferencePool::Acquire<EntityData>(dataType, &error);
    if (!made) throw std::runtime_error(RowText(effectId) + ": " + error);
    // The row can name a registered record class that is an EntityData but not an EffectData. The
    // cast catches that, and the record is released through its base pointer before the throw.
    auto* data = dynamic_cast<EffectData*>(made);
    if (!data) {
        Framework::ReferencePool::Release(made);
        throw std::runtime_error(RowText(effectId) + ": '" + dataType + "' is not an effect record");
    }
    data->_entityAssetPath = row->EntityAssetPath;
    data->_totalTime = row->TotalTime;
    data->_effectType = logicType;
    data->_showPos = showPos;
    data->_callback = std::move(callback);
    // The shared fields are set before this virtual call, which reads the properties of the
    // concrete class. If a Strict parse throws, FillOrRelease returns the record to the pool, and
    // its Clear drops the callback stored above.
    return FillOrRelease(data, [row](EffectData& d) { d.InitCustomData(row); });
}

void CircleEffectData::InitCustomData(const DREffect* row) {
    if (!row) {
        Engine::Debug::LogError("DREffect is null");
        return;
    }
    // All three fields are written on every fill, so unreadable text gives 0 rather than a value
    // left from the record's previous use.
    _fadeTime = Lenient(row->Property1);
    _startValue = Lenient(row->Property2);
    _targetValue = Lenient(row->Property3);
}

void FadeEffectData::InitCustomData(const DREffect* row) {
    if (!row) return;
    _startValue = Strict(*row, row->Property1, "Property1");
}

void SmokeCloudEffectData::InitCustomData(const DREffect* row) {
    if (!row) return;
    _minValue = Strict(*row, row->Property1, "Property1");
    _maxValue = Strict(*row, row->Property2, "Property2");
}

void SmokeEffectData::InitCustomData(const DREffect* row) {
    if (!row) return;
    _startSize = Strict(*row, row->Property1, "Property1");
    _targetSize = Strict(*row, row->Property2, "Property2");
    _startAlpha = Strict(*row, row->Property3, "Property3");
    _targetAlpha = Strict(*row, row->Property4, "Property4");
}

HintEffectData* HintEffectData::Create(const Engine::Vector3& showPos, std::function<void()> callBack) {
    auto* data = Framework::ReferencePool::Acquire<HintEffectData>();
    data->_showPos = showPos;
    data->_callBack = std::move(callBack);
    return data;
}

ImageEffectData* ImageEffectData::Create(int effectId, const Engine::Vector3& showPos,
                                         std::shared_ptr<Engine::Sprite> sprite) {
    // The row is required and all three properties are parsed before Acquire. A throw therefore
    // happens while no record is held, and FillOrRelease is not needed.
    const auto& row = RequireRow<DREffect>(effectId);
    float showTime = Strict(row, row.Property1, "Property1");
    float startSize = Strict(row, row.Property2, "Property2");
    float targetSize = Strict(row, row.Property3, "Property3");
    auto* data = Framework::ReferencePool::Acquire<ImageEffectData>();
    data->_entityAssetPath = row.EntityAssetPath;
    data->_showPos = showPos;
    data->Sprite = std::move(sprite);
    data->_duration = row.TotalTime;
    data->_showTime = showTime;
    data->_startSize = startSize;
    data->_targetSize = targetSize;
    return data;
}

ColorBlockData* ColorBlockData::Create(const Engine::Vector3& showPos) {
    auto* data = Framework::ReferencePool::Acquire<ColorBlockData>();
    // One draw order, so a seed gives the same floor: offset x, offset y, size, angle.
    float a = Engine::Random::Range(-2.0f, 2.0f);
    float b = Engine::Random::Range(-2.0f, 2.0f);
    float s = Engine::Random::Range(0.84f, 1.0f);
    int r = Engine::Random::Range(0, 360);
    // Only x and y are shifted; z stays as given. With showPos (10, 6, 0), a = -1.5 and b = 0.5
    // the block stands at (8.5, 6.5, 0).
    data->_showPos = Engine::Vector3(showPos.x + a, showPos.y + b, showPos.z);
    data->_scaleSize = Engine::Vector3(s, s, s);
    data->_rotate = Engine::Vector3(0, 0, static_cast<float>(r));
    return data;
}

PromptData* PromptData::Create(float totalTime, Engine::Transform* target, Engine::Transform* player) {
    auto* data = Framework::ReferencePool::Acquire<PromptData>();
    data->_totalTime = totalTime;
    // The record holds both transforms through WeakRef and does not own them; Clear resets both
    // when it is released.
    data->_target = target;
    data->_player = player;
    return data;
}

} // namespace RunTime
