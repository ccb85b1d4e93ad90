#pragma once
// Field readers for the render components' Deserialize. A field of the wrong kind throws
// std::invalid_argument naming the field, which the template instantiation reports with its asset.
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine::RenderJson {

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels in [0, 1].
void ReadColor(const nlohmann::json& value, Color& out, const std::string& field = "color");
// [x, y] or [x, y, z].
Vector3 ToVector3(const nlohmann::json& value, const std::string& field);

// Each reads fields[name] when present; absent leaves out untouched.
void Read(const nlohmann::json& fields, const char* name, float& out);
void Read(const nlohmann::json& fields, const char* name, int& out);
void Read(const nlohmann::json& fields, const char* name, bool& out);
void Read(const nlohmann::json& fields, const char* name, std::string& out);
void Read(const nlohmann::json& fields, const char* name, Color& out);

[[noreturn]] void Bad(const std::string& field, const std::string& what);

} // namespace Engine::RenderJson
