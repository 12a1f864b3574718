/*
 * Turns compiler type names into readable ones with the C++ ABI's demangler, whose malloc'd result
 * is released with free.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string Demangle(const char* name)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
        &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

} // namespace Engine
