#pragma once
// Readable class names for log lines ("RunTime::LevelMode" rather than the compiler's mangled
// form).
#include <string>
#include <typeinfo>

namespace Framework {

std::string TypeName(const char* mangledName);
inline std::string TypeName(const std::type_info& type) {
    return TypeName(type.name());
}

} // namespace Framework
