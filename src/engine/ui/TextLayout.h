#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Engine {

class Texture2D;

// The settings a label is laid out with, in pixels of the surface it is drawn to.
struct TextLayoutSettings final {
    int pixelSize = 14;
    // Lines break at spaces (or inside words that are too long) to stay within this width; 0 never.
    float wrapWidth = 0.0F;
    // The box the lines are aligned in; lines wider than it stick out evenly by the alignment.
    float boxWidth = 0.0F;
    float boxHeight = 0.0F;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0F;
    // Drop lines that do not fit in the box's height.
    bool truncate = false;
};

// Text placed in lines. Coordinates are pixels from the box's upper-left corner, y down.
struct TextLayout final {
    struct Segment {
        std::size_t run = 0;
        std::string text;
        float x = 0.0F;
        float y = 0.0F;
        float width = 0.0F;
        float height = 0.0F;
    };

    std::vector<TextRun> runs;
    std::vector<TextLink> links;
    std::vector<Segment> segments;
    std::size_t lineCount = 0;
    float lineHeight = 0.0F;
    // The box around what is drawn (empty text: zero width, one line high at the first line).
    Rect bounds;
    // The widest line and the height of all lines, whatever the box.
    float contentWidth = 0.0F;
    float contentHeight = 0.0F;

    // The link whose text covers the point, or -1.
    [[nodiscard]] int LinkAt(float x, float y) const noexcept;
    // Where a caret before the character at `byteOffset` of the first line's text stands: x, and the
    // line's top. For labels without tags, whose segments are the text itself.
    [[nodiscard]] Vector2 CaretPoint(std::size_t byteOffset, int pixelSize) const;
};

// Lays out runs with the interface fonts. Throws std::runtime_error when no font can be opened.
[[nodiscard]] TextLayout LayOutText(const RichTextParse& parsed, const TextLayoutSettings& settings);
// The same into a layout that is kept between calls, whose vectors and strings are written over: once
// they have grown to a label's size, laying it out again asks nothing of the heap.
void LayOutText(const RichTextParse& parsed, const TextLayoutSettings& settings, TextLayout& into);

// The widest line and the height of all lines, as LayOutText gives them, without placing anything.
struct TextExtent final {
    float width = 0.0F;
    float height = 0.0F;
};
[[nodiscard]] TextExtent MeasureText(const RichTextParse& parsed, const TextLayoutSettings& settings);

// Draws a layout into a texture that covers its bounds (at most 8192 pixels each way), and is at least
// `minimumWidth` wide, the columns past the text left clear; null for a layout that draws nothing. A
// `kept` texture of exactly that size is drawn into again (its version moves on) instead of making a new
// one.
[[nodiscard]] std::shared_ptr<Texture2D> RasterizeText(const TextLayout& layout, int pixelSize,
    std::shared_ptr<Texture2D> kept = nullptr, float minimumWidth = 0.0F);

} // namespace Engine
