/*
 * Turns a label's string and settings into a layout, the layout into a texture, and the texture
 * into one quad. Each stage remembers the Key it was made for and is skipped while that key still
 * matches. EnsureLayout comes first for drawing, links, caret and preferred height, since they
 * read _layout and _layoutScale. Layouts are in pixels measured down from the rectangle's top left
 * corner, while results are in local units with y upwards, so each result is divided by the scale
 * and flipped.
 */
#include "engine/ui/Text.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

#include <cmath>
#include <exception>

namespace Engine {

namespace {
bool IsBold(Text::FontStyle style) noexcept
{
    return style == Text::FontStyle::Bold || style == Text::FontStyle::BoldAndItalic;
}
bool IsItalic(Text::FontStyle style) noexcept
{
    return style == Text::FontStyle::Italic || style == Text::FontStyle::BoldAndItalic;
}
} // namespace

Text::Text() { SetColor(Color(0.196F, 0.196F, 0.196F, 1.0F)); }

// A copy shares nothing it would have to make again: the cached layout and texture start afresh.
Text::Text(const Text& other)
    : Graphic(other)
    , ILayoutElement(other)
    , _text(other._text)
    , _fontSize(other._fontSize)
    , _fontStyle(other._fontStyle)
    , _alignment(other._alignment)
    , _horizontalOverflow(other._horizontalOverflow)
    , _verticalOverflow(other._verticalOverflow)
    , _lineSpacing(other._lineSpacing)
    , _richText(other._richText)
    , _widest(other._widest)
{
}

void Text::SetText(std::string_view text)
{
    // Valid text goes into the storage the label already has, so a new text no longer than the last
    // asks nothing of the heap (assign also copes with a view into the label's own text).
    if (Utf8::IsValid(text)) {
        // The same text again leaves the layout unmarked, so setting a label every frame is cheap.
        if (text == _text) {
            return;
        }
        _text.assign(text);
    } else {
        _text = Utf8::Sanitize(text);
    }
    MarkLayoutChanged();
}

void Text::ReserveWidthFor(std::string widest)
{
    if (widest == _widest) {
        return;
    }
    _widest = std::move(widest);
    // The reserved text is not part of Key, so both caches are dropped by hand; otherwise
    // PopulateMesh would find its key unchanged and keep the old texture.
    _widestMeasuredAt.reset();
    _textureKey.reset();
    MarkMeshChanged();
}

float Text::ReservedPixels()
{
    // Size and style come from the layout key, so a layout must exist before this can measure.
    if (_widest.empty() || !_layoutKey) {
        return 0.0F;
    }
    const std::pair<int, FontStyle> measuredAt{_layoutKey->pixelSize, _layoutKey->style};
    if (_widestMeasuredAt == measuredAt) {
        return _widestPixels;
    }
    TextLayoutSettings settings = Settings(*_layoutKey);
    settings.wrapWidth = 0.0F;
    try {
        const RichTextParse parsed = ParseRichText(_widest, Color32(0, 0, 0, 255), false, IsBold(measuredAt.second),
            IsItalic(measuredAt.second));
        _widestPixels = MeasureText(parsed, settings).width;
    } catch (const std::exception&) {
        _widestPixels = 0.0F;
    }
    // Recorded after a failure too, so a reserve that could not be measured counts as zero until
    // the size, the style or the reserved text changes.
    _widestMeasuredAt = measuredAt;
    return _widestPixels;
}

float Text::PixelScale() const
{
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? const_cast<Canvas*>(canvas)->RootCanvas().ScaleFactor() : 1.0F;
}

Text::Key Text::MakeKey(float pixelScale, bool wrap, float boxWidth, float boxHeight) const
{
    Key key;
    FillKey(key, pixelScale, wrap, boxWidth, boxHeight);
    return key;
}

void Text::FillKey(Key& key, float pixelScale, bool wrap, float boxWidth, float boxHeight) const
{
    key.text = _text;
    // Font size 14 at a scale of 1.5 gives 21 pixels; tiny scales still give at least 1.
    key.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(_fontSize) * pixelScale)));
    key.style = _fontStyle;
    const Color32 color(GetColor());
    // Alpha is left out, so a fade leaves the key equal and the texture is kept. Red 255, green
    // 128, blue 0 packs to 0xFF8000.
    key.rgb = (static_cast<std::uint32_t>(color.r) << 16U) | (static_cast<std::uint32_t>(color.g) << 8U) | color.b;
    key.boxWidth = boxWidth * pixelScale;
    key.boxHeight = boxHeight * pixelScale;
    // Zero means no wrapping, so a box without width asks for 1 pixel instead; otherwise its text
    // would run on in one line.
    key.wrapWidth = wrap && _horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(key.boxWidth, 1.0F) : 0.0F;
    key.alignment = _alignment;
    key.lineSpacing = _lineSpacing;
    key.richText = _richText;
    key.truncate = _verticalOverflow == VerticalWrapMode::Truncate;
}

// _parsed is shared by layout and measuring and holds whatever was parsed last. That does not
// disturb _layout, which has its own copy of the runs.
void Text::Parse(const Key& key)
{
    const Color32 base(static_cast<std::uint8_t>(key.rgb >> 16U), static_cast<std::uint8_t>(key.rgb >> 8U),
        static_cast<std::uint8_t>(key.rgb), 255);
    ParseRichText(key.text, base, key.richText, IsBold(key.style), IsItalic(key.style), _parsed);
}

TextLayoutSettings Text::Settings(const Key& key) const
{
    TextLayoutSettings settings;
    settings.pixelSize = key.pixelSize;
    settings.wrapWidth = key.wrapWidth;
    settings.boxWidth = key.boxWidth;
    settings.boxHeight = key.boxHeight;
    settings.alignment = key.alignment;
    settings.lineSpacing = key.lineSpacing;
    settings.truncate = key.truncate;
    return settings;
}

bool Text::EnsureLayout()
{
    // A failure is final for this label, as the flag is never cleared; a copy starts without it
    // and tries again.
    if (_fontFailed) {
        return false;
    }
    const Rect rect = GetRectTransform().GetRect();
    const float scale = PixelScale();
    FillKey(_wanted, scale, true, rect.width, rect.height);
    if (_layoutKey && *_layoutKey == _wanted) {
        return true;
    }
    try {
        Parse(_wanted);
        LayOutText(_parsed, Settings(_wanted), _layout);
    } catch (const std::exception& exception) {
        // Without the font every label is blank; say so once instead of every frame.
        _fontFailed = true;
        // The layout may have been left half written, so no key may vouch for it.
        _layoutKey.reset();
        Debug::LogError(std::string("Text on \"") + GetGameObject().Path() + "\" cannot be drawn: " + exception.what());
        return false;
    }
    // Set only after the layout succeeded, since a matching key is taken as proof that _layout is
    // complete.
    _layoutKey = _wanted;
    _layoutScale = scale;
    return true;
}

Rect Text::RenderedBounds()
{
    if (!EnsureLayout()) {
        return {};
    }
    const Rect rect = GetRectTransform().GetRect();
    const Rect& bounds = _layout.bounds;
    const float scale = _layoutScale;
    // With the rectangle's top at 50, a scale of 2 and bounds 20 pixels high starting at 10, the
    // lower edge is 50 - 30 / 2 = 35 and the height 10.
    return {rect.XMin() + bounds.x / scale, rect.YMax() - (bounds.y + bounds.height) / scale, bounds.width / scale,
        bounds.height / scale};
}

std::vector<TextLink> Text::Links()
{
    if (!EnsureLayout()) {
        return {};
    }
    return _layout.links;
}

int Text::FindLinkAt(const Vector2& screenPoint, const Camera* camera)
{
    if (!EnsureLayout()) {
        return -1;
    }
    const RectTransform& rectTransform = GetRectTransform();
    Vector2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(rectTransform, screenPoint, camera, local)) {
        return -1;
    }
    const Rect rect = rectTransform.GetRect();
    // The reverse conversion, from local units to layout pixels: with the left edge at -50 and a
    // scale of 2, a local x of -30 becomes 40.
    return _layout.LinkAt((local.x - rect.XMin()) * _layoutScale, (rect.YMax() - local.y) * _layoutScale);
}

Rect Text::CaretRect(std::size_t byteOffset)
{
    const Rect rect = GetRectTransform().GetRect();
    if (!EnsureLayout()) {
        // Without a layout the caret stands at the left edge, as tall as the rectangle.
        return {rect.XMin(), rect.YMin(), 0.0F, rect.height};
    }
    const float scale = _layoutScale;
    const Vector2 point = _layout.CaretPoint(byteOffset, _layoutKey->pixelSize);
    const float height = _layout.lineHeight / scale;
    // The caret point is the top of the line, so the height is subtracted to reach the lower end.
    return {rect.XMin() + point.x / scale, rect.YMax() - point.y / scale - height, 0.0F, height};
}

void Text::PopulateMesh(UiMesh& mesh)
{
    if (!EnsureLayout()) {
        return;
    }
    if (!_textureKey || !(*_textureKey == *_layoutKey)) {
        // The old texture is handed over so that RasterizeText can draw into it when the size
        // still fits. The result is null when there is nothing visible to draw.
        _texture = RasterizeText(_layout, _layoutKey->pixelSize, std::move(_texture), ReservedPixels());
        // Recorded even for a null texture, so a blank label is not rasterized again at each mesh
        // rebuild.
        _textureKey = _layoutKey;
        ++_renderCount;
    }
    if (!_texture) {
        return;
    }
    const Rect rect = GetRectTransform().GetRect();
    const float scale = _layoutScale;
    const float left = rect.XMin() + _layout.bounds.x / scale;
    const float top = rect.YMax() - _layout.bounds.y / scale;
    // The quad takes the texture's size, not the text's, because the texture is padded: text 70
    // pixels wide gets 96 columns, which at a scale of 2 is 48 units. Using the text's width would
    // squeeze the picture.
    const float width = static_cast<float>(_texture->Width()) / scale;
    const float height = static_cast<float>(_texture->Height()) / scale;
    mesh.texture = _texture;
    // The colours are already in the texture, so the quad is white and carries only the label's
    // alpha.
    mesh.AddQuad({left, top - height}, {left + width, top}, Color(1.0F, 1.0F, 1.0F, GetColor().a));
}

void Text::CalculateLayoutInputHorizontal()
{
    if (_fontFailed) {
        return;
    }
    const float scale = PixelScale();
    // No wrapping and a zero box keep the rectangle out of this key, so resizing the label does
    // not cause a new measurement.
    FillKey(_wanted, scale, false, 0.0F, 0.0F);
    if (_preferredWidthKey && *_preferredWidthKey == _wanted) {
        return;
    }
    try {
        Parse(_wanted);
        _preferredWidth = MeasureText(_parsed, Settings(_wanted)).width / scale;
    } catch (const std::exception&) {
        _preferredWidth = 0.0F;
    }
    _preferredWidthKey = _wanted;
}

void Text::CalculateLayoutInputVertical()
{
    if (!EnsureLayout()) {
        _preferredHeight = 0.0F;
        return;
    }
    // Without cutting, the layout already holds every line, so its height serves and nothing is
    // measured twice.
    if (!_layoutKey->truncate) {
        _preferredHeight = _layout.contentHeight / _layoutScale;
        return;
    }
    // The height the text wants, not what is left after cutting it to the rectangle.
    _wanted = *_layoutKey;
    // For five lines of 20 pixels in a box of 45, the layout keeps two lines, 40 pixels; measured
    // without cutting they give 100, or 50 units at a scale of 2.
    _wanted.truncate = false;
    if (_preferredHeightKey && *_preferredHeightKey == _wanted) {
        return;
    }
    Parse(_wanted);
    _preferredHeight = MeasureText(_parsed, Settings(_wanted)).height / _layoutScale;
    _preferredHeightKey = _wanted;
}

} // namespace Engine
