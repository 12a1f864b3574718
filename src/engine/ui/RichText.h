#pragma once

#include "engine/math/Color32.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of text drawn one way.
struct TextRun final {
    std::string text;
    Color32 color;
    bool bold = false;
    bool italic = false;
    // Index into the parsed links, -1 outside a link.
    int link = -1;
    friend bool operator==(const TextRun& a, const TextRun& b) noexcept
    {
        return a.text == b.text && a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b
            && a.color.a == b.color.a && a.bold == b.bold && a.italic == b.italic && a.link == b.link;
    }
};

struct TextLink final {
    std::string id;
    std::string text;
};

struct RichTextParse final {
    std::vector<TextRun> runs;
    std::vector<TextLink> links;
};

// Splits a label's text into runs. With rich text on, these tags are read: <color=#RRGGBB>,
// <color=#RRGGBBAA> or <color=name> … </color>, <b> … </b>, <i> … </i>, <link="id"> (or <link=id>) …
// </link>. Anything else in angle brackets, and a closing tag with nothing open, stays as text, so a
// stray "<" never swallows a label. Tags left open end with the text.
[[nodiscard]] RichTextParse ParseRichText(std::string_view text, Color32 baseColor, bool richText, bool bold = false,
    bool italic = false);
// The same into a parse that is kept between calls: its runs' and links' strings are written over, so a
// label whose text changes to one of a similar shape asks nothing of the heap.
void ParseRichText(std::string_view text, Color32 baseColor, bool richText, bool bold, bool italic,
    RichTextParse& into);

} // namespace Engine
