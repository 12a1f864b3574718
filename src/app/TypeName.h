#pragma once

#include <string>
#include <typeinfo>

namespace Corvane::Common {

// The readable full name of a type, namespaces included ("Game::Model::PlayerDataChanged").
[[nodiscard]] std::string FullTypeName(const std::type_info& type);

} // namespace Corvane::Common
