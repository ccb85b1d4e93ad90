#pragma once
// Readers for the template fields of the UI components. A field that is present but of the wrong
// shape throws std::invalid_argument naming the component and field, so the template loader can
// report the asset; a missing field leaves the value as it was.
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"
#include <nlohmann/json.hpp>
#include <string>

namespace Engine::UIFields {

[[noreturn]] void Fail(const char* component, const char* field, const char* expected);

bool Read(const nlohmann::json& j, const char* component, const char* field, float& out);
bool Read(const nlohmann::json& j, const char* component, const char* field, int& out);
bool Read(const nlohmann::json& j, const char* component, const char* field, bool& out);
bool Read(const nlohmann::json& j, const char* component, const char* field, std::string& out);
bool Read(const nlohmann::json& j, const char* component, const char* field, Vector2& out);
bool Read(const nlohmann::json& j, const char* component, const char* field, Vector3& out);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels in 0..1.
bool Read(const nlohmann::json& j, const char* component, const char* field, Color& out);

// A name out of a fixed list, e.g. "Filled" for an image type; returns its index.
template <std::size_t N>
bool ReadEnum(const nlohmann::json& j, const char* component, const char* field,
              const char* const (&names)[N], int& out) {
    auto it = j.find(field);
    if (it == j.end()) return false;
    if (it->is_string()) {
        for (std::size_t i = 0; i < N; ++i)
            if (*it == names[i]) {
                out = static_cast<int>(i);
                return true;
            }
    }
    Fail(component, field, "one of its known names");
}

} // namespace Engine::UIFields
