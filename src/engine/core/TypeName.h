#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// A name as the code spells it, for messages: "Engine::Input" rather than the compiler's "N6Engine5InputE".
// Gives the name back unchanged when it is not a mangled one.
[[nodiscard]] std::string Demangle(const char* name);

[[nodiscard]] inline std::string TypeName(const std::type_info& type) { return Demangle(type.name()); }

template <typename T>
[[nodiscard]] std::string TypeName()
{
    return TypeName(typeid(T));
}

} // namespace Engine
