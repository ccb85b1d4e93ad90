/*
 * Turns JSON values into the plain types that render components hold. Each Read looks its name up,
 * checks the JSON kind and only then assigns, so a rejected field leaves its destination as it
 * was. Failed checks end in Bad, which throws and so never returns to them.
 */
#include "Engine/Render/RenderJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Engine::RenderJson {

void Bad(const std::string& field, const std::string& what) {
    throw std::invalid_argument(field + ": " + what);
}

void ReadColor(const nlohmann::json& v, Color& out, const std::string& field) {
    if (v.is_string()) {
        // Parsed into a local so that a malformed string cannot leave out half written.
        Color c;
        if (!Color::TryParseHtml(v.get<std::string>(), c))
            Bad(field, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = c;
        return;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1, so [1, 0, 0] gives an opaque red. Channels are not clamped here.
        float ch[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) Bad(field, "colour channels must be numbers");
            ch[i] = v[i].get<float>();
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return;
    }
    Bad(field, "expected a colour");
}

Vector3 ToVector3(const nlohmann::json& v, const std::string& field) {
    // Past this check at most three elements index c, and [4, 5] becomes (4, 5, 0).
    if (!v.is_array() || v.size() < 2 || v.size() > 3) Bad(field, "expected [x, y] or [x, y, z]");
    float c[3] = {0, 0, 0};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) Bad(field, "coordinates must be numbers");
        c[i] = v[i].get<float>();
    }
    return {c[0], c[1], c[2]};
}

void Read(const nlohmann::json& f, const char* name, float& out) {
    auto it = f.find(name);
    // find also gives end() when f is not an object, so such input reads as an absent field. An
    // explicit null is present and throws.
    if (it == f.end()) return;
    if (!it->is_number()) Bad(name, "expected a number");
    out = it->get<float>();
}

void Read(const nlohmann::json& f, const char* name, int& out) {
    auto it = f.find(name);
    if (it == f.end()) return;
    // A value written as 3.0 is held as floating point and is refused here.
    if (!it->is_number_integer()) Bad(name, "expected an integer");
    out = it->get<int>();
}

void Read(const nlohmann::json& f, const char* name, bool& out) {
    auto it = f.find(name);
    if (it == f.end()) return;
    if (!it->is_boolean()) Bad(name, "expected true or false");
    out = it->get<bool>();
}

void Read(const nlohmann::json& f, const char* name, std::string& out) {
    auto it = f.find(name);
    if (it == f.end()) return;
    if (!it->is_string()) Bad(name, "expected a string");
    out = it->get<std::string>();
}

void Read(const nlohmann::json& f, const char* name, Color& out) {
    auto it = f.find(name);
    if (it == f.end()) return;
    ReadColor(*it, out, name);
}

} // namespace Engine::RenderJson
