/*
 * Each reader looks up one key and has three outcomes: a missing key returns false and leaves the
 * output untouched, a value of the wrong shape throws, and a good value is stored and returns
 * true. A caller can therefore apply just the fields that are present and keep its defaults for
 * the rest.
 */
#pragma once
// Reading component fields from template JSON, with errors that name the component and field.
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector3.h"
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Engine::PhysicsFields {

// Builds the error and leaves the throw to the reader. A bad size on a box reads
// "BoxCollider.size: expected [x, y, z]".
inline std::runtime_error Bad(const char* type, const char* key, const char* expected) {
    return std::runtime_error(std::string(type) + "." + key + ": expected " + expected);
}

inline bool Float(const nlohmann::json& j, const char* type, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_number()) throw Bad(type, key, "a number");
    out = it->get<float>();
    return true;
}

inline bool Bool(const nlohmann::json& j, const char* type, const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_boolean()) throw Bad(type, key, "true or false");
    out = it->get<bool>();
    return true;
}

inline bool Vec2(const nlohmann::json& j, const char* type, const char* key, Vector2& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    // The size test must come before the elements are indexed, since reading past the end of a
    // const JSON array is undefined.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw Bad(type, key, "[x, y]");
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

inline bool Vec3(const nlohmann::json& j, const char* type, const char* key, Vector3& out) {
    auto it = j.find(key);
    if (it == j.end()) return false;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number())
        throw Bad(type, key, "[x, y, z]");
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

} // namespace Engine::PhysicsFields
