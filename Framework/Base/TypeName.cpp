/*
 * Turns a mangled type name into readable text through the C++ ABI demangler and returns the input
 * unchanged when that fails.
 */
#include "Framework/Base/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Framework {

std::string TypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

} // namespace Framework
