#include "screens/OneLineText.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <string>

namespace Screens {

namespace {

constexpr std::string_view Ellipsis = "\u2026";

float WidthOf(Engine::Text& label, std::string_view shown)
{
    label.SetText(shown);
    label.CalculateLayoutInputHorizontal();
    return label.PreferredWidth();
}

// The first `count` characters with the ellipsis; a space before it would look like a gap.
std::string Shortened(std::string_view text, std::size_t count)
{
    std::string shown(Engine::Utf8::Prefix(text, count));
    while (!shown.empty() && shown.back() == ' ') {
        shown.pop_back();
    }
    shown += Ellipsis;
    return shown;
}

} // namespace

bool ShowOnOneLine(Engine::Text& label, std::string_view text)
{
    label.SetHorizontalOverflow(Engine::Text::HorizontalWrapMode::Overflow);
    const float room = label.GetRectTransform().GetRect().width;
    if (room <= 0.0F || WidthOf(label, text) <= room) {
        label.SetText(text);
        return true;
    }
    // The longest start that fits with the ellipsis: widths grow with the characters taken.
    std::size_t fits = 0;
    std::size_t tooMany = Engine::Utf8::CodePointCount(text);
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        if (WidthOf(label, Shortened(text, middle)) <= room) {
            fits = middle;
        } else {
            tooMany = middle;
        }
    }
    label.SetText(Shortened(text, fits));
    return false;
}

} // namespace Screens
