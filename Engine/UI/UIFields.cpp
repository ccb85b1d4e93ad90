/*
 * Typed readers that copy one named JSON field into the caller's variable. They share one
 * contract: false when the key is absent, true when it was read, and an exception through Fail
 * when the value has the wrong shape. An explicit null counts as present, so it throws too.
 * Vectors and colour arrays go through Numbers, which checks length and element types.
 */
#include "Engine/UI/UIFields.h"

#include <stdexcept>

namespace Engine::UIFields {

void Fail(const char* component, const char* field, const char* expected) {
    throw std::invalid_argument(std::string(component) + "." + field + ": expected " + expected);
}

bool Read(const nlohmann::json& j, const char* c, const char* f, float& out) {
    auto it = j.find(f);
    if (it == j.end()) return false;
    if (!it->is_number()) Fail(c, f, "a number");
    out = it->get<float>();
    return true;
}

bool Read(const nlohmann::json& j, const char* c, const char* f, int& out) {
    auto it = j.find(f);
    if (it == j.end()) return false;
    // This also rejects 1.0, since the JSON library stores a number written with a fraction as a
    // float.
    if (!it->is_number_integer()) Fail(c, f, "a whole number");
    out = it->get<int>();
    return true;
}

bool Read(const nlohmann::json& j, const char* c, const char* f, bool& out) {
    auto it = j.find(f);
    if (it == j.end()) return false;
    if (!it->is_boolean()) Fail(c, f, "true or false");
    out = it->get<bool>();
    return true;
}

bool Read(const nlohmann::json& j, const char* c, const char* f, std::string& out) {
    auto it = j.find(f);
    if (it == j.end()) return false;
    if (!it->is_string()) Fail(c, f, "a string");
    out = it->get<std::string>();
    return true;
}

namespace {
// The out array needs room for hi floats. Slots past the end of a shorter array are not written,
// so the caller's presets survive there.
bool Numbers(const nlohmann::json& a, std::size_t lo, std::size_t hi, float* out) {
    if (!a.is_array() || a.size() < lo || a.size() > hi) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].is_number()) return false;
        out[i] = a[i].get<float>();
    }
    return true;
}
} // namespace

bool Read(const nlohmann::json& j, const char* c, const char* f, Vector2& out) {
    auto it = j.find(f);
    if (it == j.end()) return false;
    // Needs no preset: Fail never returns, so v is read only after both slots were filled.
    float v[2];
    if (!Numbers(*it, 2, 2, v)) Fail(c, f, "[x, y]");
    out = Vector2(v[0], v[1]);
    return true;
}

bool Read(const nlohmann::json& j, const char* c, const char* f, Vector3& out) {
    auto it = j.find(f);
    if (it == j.end()) return false;
    // Two numbers are enough: [3, 4] gives (3, 4, 0).
    float v[3] = {0, 0, 0};
    if (!Numbers(*it, 2, 3, v)) Fail(c, f, "[x, y, z]");
    out = Vector3(v[0], v[1], v[2]);
    return true;
}

bool Read(const nlohmann::json& j, const char* c, const char* f, Color& out) {
    auto it = j.find(f);
    if (it == j.end()) return false;
    if (it->is_string()) {
        if (!Color::TryParseHtml(it->get<std::string>(), out)) Fail(c, f, "\"#RRGGBB\" or \"#RRGGBBAA\"");
        return true;
    }
    // [1, 0, 0] keeps the preset alpha of 1 and gives opaque red. Channels are not clamped here.
    float v[4] = {0, 0, 0, 1};
    if (!Numbers(*it, 3, 4, v)) Fail(c, f, "a colour");
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

} // namespace Engine::UIFields
