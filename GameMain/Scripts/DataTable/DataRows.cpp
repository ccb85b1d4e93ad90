/*
 * Turns columns that were just read into derived values, and refuses rows whose values break their
 * table's rules. DataRowTemplate calls AfterParse once the text or binary columns have been read
 * without error, so these bodies can rely on filled fields. Effect and prop rows rebuild the
 * numbered list that the PropertyArray lookups search, while task and reward rows report a bad
 * value through Refuse. CheckTable compares across rows, so it needs the complete table.
 */
#include "GameMain/Scripts/DataTable/DataRows.h"

#include "Engine/Core/StringUtil.h"
#include "Framework/DataTable/DataRowBase.h"
#include <stdexcept>

namespace RunTime {

template <class T> const T& PropertyArray<T>::GetProperty(int id) const {
    // Searches by stored id, not position: in an effect row id 1 finds the first property and id 0
    // throws.
    for (auto& [k, v] : _items)
        if (k == id) return v;
    throw std::out_of_range("GetProperty with invalid id '" + std::to_string(id) + "'.");
}

template <class T> const T& PropertyArray<T>::GetPropertyAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_items.size()))
        throw std::out_of_range("GetPropertyAt with invalid index '" + std::to_string(index) + "'.");
    return _items[static_cast<std::size_t>(index)].second;
}

// The template bodies live in this source file, so a row with another element type needs its own
// instantiation here or it will not link.
template class PropertyArray<std::string>;
template class PropertyArray<float>;

bool DREffect::AfterParse(std::string*) {
    _items = {{1, Property1}, {2, Property2}, {3, Property3}, {4, Property4}};
    return true;
}

bool DRProps::AfterParse(std::string*) {
    _items = {{1, Property1}, {2, Property2}, {3, Property3}, {4, Property4}, {5, Property5}};
    return true;
}

bool DREnemy::AfterParse(std::string*) {
    // "a|b": a part that is not a number reads as 0; parts after the second are ignored.
    auto parts = Engine::StringUtil::Split(PatrolRange, '|');
    // Assigned on every parse: "2|5" gives true and (2, 5), while "3" gives false and (0, 0).
    HasPatrolRange = parts.size() >= 2;
    float a = 0, b = 0;
    if (HasPatrolRange) {
        if (!Framework::DataRowReader::ParseFloat(parts[0], &a)) a = 0;
        if (!Framework::DataRowReader::ParseFloat(parts[1], &b)) b = 0;
    }
    PatrolRangeValue = Engine::Vector2(a, b);
    return true;
}

namespace {
constexpr int kTaskKinds[] = {100, 200, 300, 400, 500};
bool Refuse(std::string* error, const std::string& what) {
    // Callers may pass a null error; the row is still refused, just without a reason.
    if (error) *error = what;
    return false;
}
} // namespace

bool DRGameTask::AfterParse(std::string* error) {
    for (int kind : kTaskKinds)
        if (TypeId == kind) return true;
    return Refuse(error,
                  "TypeId " + std::to_string(TypeId) + " is not a task kind (100, 200, 300, 400 or 500)");
}

bool DRGameTask::CheckTable(const std::vector<const DRGameTask*>& rows, std::string* error) {
    for (int kind : kTaskKinds) {
        bool found = false;
        for (const DRGameTask* r : rows)
            found = found || r->TypeId == kind;
        // Stops at the first absent kind in list order, so an empty table reports 100.
        if (!found) return Refuse(error, "GameTask has no row of task kind " + std::to_string(kind));
    }
    return true;
}

bool DRReward::AfterParse(std::string* error) {
    if (RewardType != 1 && RewardType != 2)
        return Refuse(error,
                      "RewardType " + std::to_string(RewardType) + " is neither 1 (gems) nor 2 (skin)");
    if (Weight <= 0) return Refuse(error, "Weight " + std::to_string(Weight) + " must be above 0");
    // Applies to skin rewards as well as gem rewards; zero is accepted.
    if (GemCount < 0) return Refuse(error, "GemCount " + std::to_string(GemCount) + " is below 0");
    return true;
}

} // namespace RunTime
