#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

class Camera;
class Texture2D;

// A label drawn with the interface font (DejaVu Sans). It honours line breaks, wraps at its width,
// aligns in its rectangle, and reads rich-text tags: <color=#RRGGBB> and <link="id"> (see
// ParseRichText). It is drawn from one texture that is made again only when what it shows changes
// (text, size, style, colour, wrapping, alignment, canvas scale); the colour's alpha is applied when
// drawing, so fading a label costs nothing.
class Text : public Graphic, public ILayoutElement {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    Text();
    Text(const Text& other);

    [[nodiscard]] const std::string& GetText() const noexcept { return _text; }
    // Bytes that are no UTF-8 are shown as replacement characters.
    void SetText(std::string_view text);
    [[nodiscard]] int FontSize() const noexcept { return _fontSize; }
    void SetFontSize(int size) noexcept { SetLayoutValue(_fontSize, size < 1 ? 1 : size); }
    [[nodiscard]] FontStyle GetFontStyle() const noexcept { return _fontStyle; }
    void SetFontStyle(FontStyle style) noexcept { SetLayoutValue(_fontStyle, style); }
    [[nodiscard]] TextAnchor Alignment() const noexcept { return _alignment; }
    void SetAlignment(TextAnchor alignment) noexcept { SetLayoutValue(_alignment, alignment); }
    [[nodiscard]] HorizontalWrapMode HorizontalOverflow() const noexcept { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) noexcept { SetLayoutValue(_horizontalOverflow, mode); }
    [[nodiscard]] VerticalWrapMode VerticalOverflow() const noexcept { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) noexcept { SetLayoutValue(_verticalOverflow, mode); }
    [[nodiscard]] float LineSpacing() const noexcept { return _lineSpacing; }
    void SetLineSpacing(float spacing) noexcept { SetLayoutValue(_lineSpacing, spacing); }
    [[nodiscard]] bool SupportRichText() const noexcept { return _richText; }
    void SetSupportRichText(bool value) noexcept { SetLayoutValue(_richText, value); }

    // Keeps the label's picture at least as wide as `widest` would be drawn (on one line, without tags),
    // so that a counter growing up to it draws into the texture it has instead of asking for a wider
    // one in the middle of a level. Empty for none.
    void ReserveWidthFor(std::string widest);

    // The box around the drawn text, in local coordinates; zero wide for an empty label.
    [[nodiscard]] Rect RenderedBounds();
    // The links of the text, in order, with their ids and the text they cover.
    [[nodiscard]] std::vector<TextLink> Links();
    // The index of the link under a screen point, or -1 (camera null for an overlay canvas).
    [[nodiscard]] int FindLinkAt(const Vector2& screenPoint, const Camera* camera = nullptr);
    // Where a caret before the character at `byteOffset` stands on the first line, in local
    // coordinates: its lower end, and the line's height. For labels without tags.
    [[nodiscard]] Rect CaretRect(std::size_t byteOffset);

    void PopulateMesh(UiMesh& mesh) override;

    // The text on one line (width), and wrapped at the current width (height).
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    [[nodiscard]] float PreferredWidth() const override { return _preferredWidth; }
    [[nodiscard]] float PreferredHeight() const override { return _preferredHeight; }

    // How many times the texture has been made, for tests and the statistics overlay.
    [[nodiscard]] std::uint64_t RenderCount() const noexcept { return _renderCount; }

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        std::uint32_t rgb = 0;
        float wrapWidth = 0.0F;
        float boxWidth = 0.0F;
        float boxHeight = 0.0F;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1.0F;
        bool richText = true;
        bool truncate = false;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // Canvas units to pixels: the canvas's scale.
    [[nodiscard]] float PixelScale() const;
    [[nodiscard]] Key MakeKey(float pixelScale, bool wrap, float boxWidth, float boxHeight) const;
    // MakeKey into a key that already exists, whose text keeps its storage.
    void FillKey(Key& key, float pixelScale, bool wrap, float boxWidth, float boxHeight) const;
    [[nodiscard]] TextLayoutSettings Settings(const Key& key) const;
    // Parses the key's text into the label's kept parse.
    void Parse(const Key& key);
    // How wide, in pixels, the reserved text is at the current layout's size and style.
    [[nodiscard]] float ReservedPixels();
    // The layout for the current rectangle; false when no font could be opened.
    bool EnsureLayout();

    std::string _text;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Overflow;
    float _lineSpacing = 1.0F;
    bool _richText = true;

    std::optional<Key> _layoutKey;
    // Kept between changes of the text, so that a new text of a similar shape is parsed and laid out in
    // the storage of the last.
    RichTextParse _parsed;
    TextLayout _layout;
    float _layoutScale = 1.0F;
    std::optional<Key> _textureKey;
    std::shared_ptr<Texture2D> _texture;
    std::uint64_t _renderCount = 0;
    std::string _widest;
    // The size and style _widestPixels was measured at.
    std::optional<std::pair<int, FontStyle>> _widestMeasuredAt;
    float _widestPixels = 0.0F;
    std::optional<Key> _preferredWidthKey;
    float _preferredWidth = 0.0F;
    // Where a cut text's whole height was measured.
    std::optional<Key> _preferredHeightKey;
    float _preferredHeight = 0.0F;
    // What the current state asks for, compared with the keys above every frame.
    Key _wanted;
    bool _fontFailed = false;
};

} // namespace Engine
