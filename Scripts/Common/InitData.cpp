/*
 * Parses the record's "|"-joined texts into numbers. SetDatas sends the fixed-size fields through
 * SplitValues and reads the car list itself; both rest on TryParseInt.
 */
#include "Scripts/Common/InitData.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/StringUtil.h"
#include <charconv>

bool TryParseInt(const std::string& text, int& out) {
    std::string t = Engine::StringUtil::Trim(text);
    // from_chars does not accept a leading plus sign, so it is removed first.
    if (!t.empty() && t.front() == '+') t.erase(0, 1);
    if (t.empty()) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The end check refuses trailing text such as "12a", and a number too large for int sets ec.
    // On failure out keeps its old value.
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    out = v;
    return true;
}

namespace {
// The first count values of a "|" field; missing ones are 0 and reported once per field.
std::vector<int> SplitValues(const std::string& text, std::size_t count, const char* field) {
    std::vector<std::string> parts = Engine::StringUtil::Split(text, '|');
    if (parts.size() < count)
        Engine::Debug::LogWarning(std::string("InitData: ") + field + " has " + std::to_string(parts.size()) +
                                  " of " + std::to_string(count) + " values; the missing ones are 0");
    // Always count long, so callers can index it unchecked. For three values "5|x|20" gives 5, 0,
    // 20 without a warning, as only missing parts are reported; extra parts are ignored.
    std::vector<int> values(count, 0);
    for (std::size_t i = 0; i < count && i < parts.size(); ++i)
        if (!TryParseInt(parts[i], values[i])) values[i] = 0;
    return values;
}
ScoreData ToScore(const std::string& text, const char* field) {
    auto v = SplitValues(text, 3, field);
    return {v[0], v[1], v[2]};
}
} // namespace

void InitData::SetDatas() {
    auto pd = SplitValues(PassengerDemandTimeInterval, 2, "PassengerDemandTimeInterval");
    pd_minTime = pd[0];
    pd_maxTime = pd[1];
    score1Data = ToScore(score1, "score1");
    score2Data = ToScore(score2, "score2");
    score3Data = ToScore(score3, "score3");
    // Cleared first so that a second call does not add the cars twice.
    unlockCars.clear();
    for (const std::string& part : Engine::StringUtil::Split(initUnlockCars, '|')) {
        int id = 0;
        if (TryParseInt(part, id) && id > 0) unlockCars.push_back(id);
    }
}
