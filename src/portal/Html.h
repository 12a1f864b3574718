#pragma once

#include <string>
#include <string_view>

namespace Portal {

// Text made safe to place in HTML content and in quoted attribute values.
[[nodiscard]] std::string EscapeHtml(std::string_view text);

} // namespace Portal
