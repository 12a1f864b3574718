#pragma once

#include <string_view>

namespace Engine {
class Text;
}

namespace Screens {

// Puts the text on the label's single line. A text wider than the label shows as much of its start as
// fits, followed by an ellipsis, so it neither breaks inside a word nor runs into what stands beside
// it. Returns whether the whole text is shown. A label that has no width yet gets the whole text.
bool ShowOnOneLine(Engine::Text& label, std::string_view text);

} // namespace Screens
