#include "engine/ui/TextLayout.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

namespace Engine {

namespace {

// A part of a line taken from one run: a stretch of that run's text. Within a paragraph a run's text
// is one unbroken stretch, so the parts of one run that meet in a line are neighbours in it.
struct Piece {
    std::size_t run = 0;
    std::string_view text;
};

// A word or a stretch of spaces, as pieces [first, first + count) of the kept token pieces; a word
// may change style midway.
struct Token {
    std::size_t first = 0;
    std::size_t count = 0;
    bool space = false;
    float width = 0.0F;
};

// A line's pieces start at `first` in the kept line pieces and end where the next line's start.
struct Line {
    std::size_t first = 0;
    float width = 0.0F;
};

// What breaking text into lines works in, kept by the thread so that a label laid out again asks
// nothing of the heap once these have grown to its size. A layout never nests in another.
struct LineScratch {
    std::vector<Piece> paragraphPieces;
    // Where each paragraph's pieces end.
    std::vector<std::size_t> paragraphEnds;
    std::vector<Piece> tokenPieces;
    std::vector<Token> tokens;
    std::vector<Piece> linePieces;
    std::vector<Line> lines;
    // SDL_ttf measures NUL-terminated text.
    std::string measured;

    [[nodiscard]] std::size_t LineEnd(std::size_t line) const noexcept
    {
        return line + 1 < lines.size() ? lines[line + 1].first : linePieces.size();
    }
    [[nodiscard]] std::span<const Piece> LinePieces(std::size_t line) const noexcept
    {
        return std::span(linePieces).subspan(lines[line].first, LineEnd(line) - lines[line].first);
    }
    [[nodiscard]] bool CurrentLineEmpty() const noexcept { return linePieces.size() == lines.back().first; }
    void StartLine() { lines.push_back({linePieces.size(), 0.0F}); }
};

LineScratch& Scratch()
{
    thread_local LineScratch scratch;
    return scratch;
}

// Measuring and drawing both get their font here, so a piece is drawn with the same face and size
// that its width was taken from.
TTF_Font* FontOf(const TextRun& run, int pixelSize)
{
    return static_cast<TTF_Font*>(FontCache::Get(run.bold, run.italic, pixelSize).Handle());
}

float Measure(const std::vector<TextRun>& runs, const Piece& piece, int pixelSize)
{
    if (piece.text.empty()) {
        return 0.0F;
    }
    std::string& measured = Scratch().measured;
    measured.assign(piece.text);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(FontOf(runs[piece.run], pixelSize), measured.c_str(), &width, &height) != 0) {
        return 0.0F;
    }
    return static_cast<float>(width);
}

float MeasureAll(const std::vector<TextRun>& runs, std::span<const Piece> pieces, int pixelSize)
{
    float width = 0.0F;
    for (const Piece& piece : pieces) {
        width += Measure(runs, piece, pixelSize);
    }
    return width;
}

// Adds text to the pieces from `first` on, joining it to the last of them when it is of the same run.
// Returns whether it was joined, so that the caller can take it back.
bool Append(std::vector<Piece>& pieces, std::size_t first, std::size_t run, std::string_view text)
{
    if (text.empty()) {
        return false;
    }
    if (pieces.size() > first && pieces.back().run == run
        && pieces.back().text.data() + pieces.back().text.size() == text.data()) {
        pieces.back().text = std::string_view(pieces.back().text.data(), pieces.back().text.size() + text.size());
        return true;
    }
    pieces.push_back({run, text});
    return false;
}

void Paragraphs(const std::vector<TextRun>& runs, LineScratch& scratch)
{
    scratch.paragraphPieces.clear();
    scratch.paragraphEnds.clear();
    for (std::size_t r = 0; r < runs.size(); ++r) {
        std::string_view text = runs[r].text;
        std::size_t start = 0;
        while (true) {
            const std::size_t newline = text.find('\n', start);
            std::string_view part = text.substr(start,
                newline == std::string_view::npos ? std::string_view::npos : newline - start);
            if (!part.empty() && part.back() == '\r') {
                part.remove_suffix(1);
            }
            const std::size_t paragraphStart = scratch.paragraphEnds.empty() ? 0 : scratch.paragraphEnds.back();
            Append(scratch.paragraphPieces, paragraphStart, r, part);
            if (newline == std::string_view::npos) {
                break;
            }
            scratch.paragraphEnds.push_back(scratch.paragraphPieces.size());
            start = newline + 1;
        }
    }
    scratch.paragraphEnds.push_back(scratch.paragraphPieces.size());
}

void Tokens(const std::vector<TextRun>& runs, std::span<const Piece> paragraph, int pixelSize, LineScratch& scratch)
{
    scratch.tokenPieces.clear();
    scratch.tokens.clear();
    for (const Piece& piece : paragraph) {
        const std::string_view text = piece.text;
        std::size_t offset = 0;
        while (offset < text.size()) {
            const bool space = text[offset] == ' ' || text[offset] == '\t';
            std::size_t end = offset;
            while (end < text.size() && ((text[end] == ' ' || text[end] == '\t') == space)) {
                end = Utf8::NextBoundary(text, end);
            }
            if (scratch.tokens.empty() || scratch.tokens.back().space != space) {
                scratch.tokens.push_back({scratch.tokenPieces.size(), 0, space, 0.0F});
            }
            Append(scratch.tokenPieces, scratch.tokens.back().first, piece.run, text.substr(offset, end - offset));
            scratch.tokens.back().count = scratch.tokenPieces.size() - scratch.tokens.back().first;
            offset = end;
        }
    }
    for (Token& token : scratch.tokens) {
        token.width = MeasureAll(runs, std::span(scratch.tokenPieces).subspan(token.first, token.count), pixelSize);
    }
}

std::span<const Piece> PiecesOf(const LineScratch& scratch, const Token& token)
{
    return std::span(scratch.tokenPieces).subspan(token.first, token.count);
}

void AppendToLine(LineScratch& scratch, std::span<const Piece> pieces)
{
    for (const Piece& piece : pieces) {
        Append(scratch.linePieces, scratch.lines.back().first, piece.run, piece.text);
    }
}

// Breaks a word that is wider than a whole line between characters, starting on the current line,
// which is empty; each line holds at least one character. The last line stays the current one.
void BreakLongWord(const std::vector<TextRun>& runs, const Token& word, float maxWidth, int pixelSize,
    LineScratch& scratch)
{
    for (const Piece& piece : PiecesOf(scratch, word)) {
        std::size_t offset = 0;
        while (offset < piece.text.size()) {
            const std::size_t next = Utf8::NextBoundary(piece.text, offset);
            const bool wasEmpty = scratch.CurrentLineEmpty();
            const Piece before = wasEmpty ? Piece{} : scratch.linePieces.back();
            const bool joined = Append(scratch.linePieces, scratch.lines.back().first, piece.run,
                piece.text.substr(offset, next - offset));
            const float width = MeasureAll(runs, scratch.LinePieces(scratch.lines.size() - 1), pixelSize);
            if (width > maxWidth && !wasEmpty) {
                if (joined) {
                    scratch.linePieces.back() = before;
                } else {
                    scratch.linePieces.pop_back();
                }
                scratch.StartLine();
                continue;
            }
            scratch.lines.back().width = width;
            offset = next;
        }
    }
}

void WrapParagraph(const std::vector<TextRun>& runs, std::span<const Piece> paragraph, float wrapWidth, int pixelSize,
    LineScratch& scratch)
{
    Tokens(runs, paragraph, pixelSize, scratch);
    scratch.StartLine();
    const Token* pendingSpace = nullptr;
    bool startOfParagraph = true;
    for (const Token& token : scratch.tokens) {
        Line* current = &scratch.lines.back();
        if (token.space) {
            // Spaces at the start of a paragraph indent it; elsewhere they count only before a word.
            if (startOfParagraph) {
                AppendToLine(scratch, PiecesOf(scratch, token));
                current->width += token.width;
            } else {
                pendingSpace = &token;
            }
            continue;
        }
        startOfParagraph = false;
        const float spaceWidth = pendingSpace != nullptr ? pendingSpace->width : 0.0F;
        if (wrapWidth > 0.0F && !scratch.CurrentLineEmpty() && current->width + spaceWidth + token.width > wrapWidth) {
            scratch.StartLine();
            current = &scratch.lines.back();
            pendingSpace = nullptr;
        } else if (pendingSpace != nullptr) {
            AppendToLine(scratch, PiecesOf(scratch, *pendingSpace));
            current->width += spaceWidth;
            pendingSpace = nullptr;
        }
        if (wrapWidth > 0.0F && scratch.CurrentLineEmpty() && token.width > wrapWidth) {
            BreakLongWord(runs, token, wrapWidth, pixelSize, scratch);
            continue;
        }
        AppendToLine(scratch, PiecesOf(scratch, token));
        current->width += token.width;
    }
    // Spaces typed at the end stay, so a caret after them sits where the next character will.
    if (pendingSpace != nullptr) {
        AppendToLine(scratch, PiecesOf(scratch, *pendingSpace));
        scratch.lines.back().width += pendingSpace->width;
    }
}

// Breaks the runs into lines in the scratch, and drops those the box cannot hold when cutting.
void BreakLines(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, float lineHeight,
    LineScratch& scratch)
{
    const int pixelSize = std::max(settings.pixelSize, 1);
    Paragraphs(runs, scratch);
    scratch.linePieces.clear();
    scratch.lines.clear();
    std::size_t paragraphStart = 0;
    for (const std::size_t paragraphEnd : scratch.paragraphEnds) {
        const auto paragraph =
            std::span(scratch.paragraphPieces).subspan(paragraphStart, paragraphEnd - paragraphStart);
        WrapParagraph(runs, paragraph, settings.wrapWidth, pixelSize, scratch);
        paragraphStart = paragraphEnd;
    }
    if (settings.truncate && lineHeight > 0.0F) {
        const auto fitting = static_cast<std::size_t>(
            std::max(0.0F, std::floor((settings.boxHeight + 0.5F) / lineHeight)));
        if (scratch.lines.size() > fitting) {
            scratch.linePieces.resize(fitting < scratch.lines.size() ? scratch.lines[fitting].first : 0);
            scratch.lines.resize(fitting);
        }
    }
}

float LineHeight(const TextLayoutSettings& settings, float lineSkip)
{
    return lineSkip * std::max(settings.lineSpacing, 0.0F);
}

float LineSkip(const TextLayoutSettings& settings)
{
    return static_cast<float>(FontCache::Get(false, false, std::max(settings.pixelSize, 1)).LineSkip());
}

} // namespace

int TextLayout::LinkAt(float x, float y) const noexcept
{
    for (const Segment& segment : segments) {
        const int link = runs[segment.run].link;
        if (link >= 0 && x >= segment.x && x < segment.x + segment.width && y >= segment.y
            && y < segment.y + segment.height) {
            return link;
        }
    }
    return -1;
}

Vector2 TextLayout::CaretPoint(std::size_t byteOffset, int pixelSize) const
{
    if (segments.empty()) {
        return {bounds.x, bounds.y};
    }
    const float lineY = segments.front().y;
    std::size_t consumed = 0;
    float x = segments.front().x;
    for (const Segment& segment : segments) {
        if (segment.y != lineY) {
            break;
        }
        if (byteOffset <= consumed + segment.text.size()) {
            const Piece prefix{segment.run, std::string_view(segment.text).substr(0, byteOffset - consumed)};
            return {segment.x + Measure(runs, prefix, pixelSize), lineY};
        }
        consumed += segment.text.size();
        x = segment.x + segment.width;
    }
    return {x, lineY};
}

TextLayout LayOutText(const RichTextParse& parsed, const TextLayoutSettings& settings)
{
    TextLayout layout;
    LayOutText(parsed, settings, layout);
    return layout;
}

void LayOutText(const RichTextParse& parsed, const TextLayoutSettings& settings, TextLayout& into)
{
    // The line pieces point into these runs, which are the parse's own until the layout is done.
    const std::vector<TextRun>& runs = parsed.runs;
    const int pixelSize = std::max(settings.pixelSize, 1);
    const float lineSkip = LineSkip(settings);
    const float lineHeight = LineHeight(settings, lineSkip);
    LineScratch& scratch = Scratch();
    BreakLines(runs, settings, lineHeight, scratch);

    into.runs = parsed.runs;
    into.links = parsed.links;
    into.lineHeight = lineHeight;
    into.lineCount = scratch.lines.size();
    into.contentWidth = 0.0F;
    into.contentHeight = static_cast<float>(scratch.lines.size()) * lineHeight;

    const float horizontal = HorizontalFraction(settings.alignment);
    const float vertical = VerticalFractionFromTop(settings.alignment);
    const float top = (settings.boxHeight - into.contentHeight) * vertical;
    float left = 0.0F;
    float right = 0.0F;
    bool any = false;
    std::size_t segmentCount = 0;
    for (std::size_t i = 0; i < scratch.lines.size(); ++i) {
        const std::span<const Piece> pieces = scratch.LinePieces(i);
        // Widths of the merged pieces, which the drawing uses, rather than the sum of the words'.
        const float lineWidth = MeasureAll(runs, pieces, pixelSize);
        into.contentWidth = std::max(into.contentWidth, lineWidth);
        const float lineX = std::round((settings.boxWidth - lineWidth) * horizontal);
        const float lineY = std::round(top + static_cast<float>(i) * lineHeight);
        float x = lineX;
        for (const Piece& piece : pieces) {
            const float width = Measure(runs, piece, pixelSize);
            // The segments of the last layout are written over, so their strings keep their storage.
            if (segmentCount == into.segments.size()) {
                into.segments.emplace_back();
            }
            TextLayout::Segment& segment = into.segments[segmentCount++];
            segment.run = piece.run;
            segment.text.assign(piece.text);
            segment.x = x;
            segment.y = lineY;
            segment.width = width;
            segment.height = lineSkip;
            x += width;
        }
        left = any ? std::min(left, lineX) : lineX;
        right = any ? std::max(right, lineX + lineWidth) : lineX + lineWidth;
        any = true;
    }
    into.segments.resize(segmentCount);
    if (!any) {
        left = right = std::round(settings.boxWidth * horizontal);
    }
    into.bounds = Rect(left, std::round(top), right - left,
        std::max(into.contentHeight, scratch.lines.empty() ? 0.0F : lineSkip));
}

TextExtent MeasureText(const RichTextParse& parsed, const TextLayoutSettings& settings)
{
    const int pixelSize = std::max(settings.pixelSize, 1);
    const float lineHeight = LineHeight(settings, LineSkip(settings));
    LineScratch& scratch = Scratch();
    BreakLines(parsed.runs, settings, lineHeight, scratch);
    TextExtent extent;
    for (std::size_t i = 0; i < scratch.lines.size(); ++i) {
        extent.width = std::max(extent.width, MeasureAll(parsed.runs, scratch.LinePieces(i), pixelSize));
    }
    extent.height = static_cast<float>(scratch.lines.size()) * lineHeight;
    return extent;
}

std::shared_ptr<Texture2D> RasterizeText(const TextLayout& layout, int pixelSize, std::shared_ptr<Texture2D> kept,
    float minimumWidth)
{
    const bool drawsSomething = std::any_of(layout.segments.begin(), layout.segments.end(),
        [](const TextLayout::Segment& segment) { return segment.text.find_first_not_of(" \t") != std::string::npos; });
    if (!drawsSomething || layout.bounds.width < 1.0F || layout.bounds.height < 1.0F) {
        return nullptr;
    }
    // A label of any length from outside (a pasted name, a table cell) must not ask for a texture no
    // device can hold; what lies beyond the limit is cut off.
    constexpr float MaxTextureSide = 8192.0F;
    // The width is rounded up to whole steps, the extra columns left transparent: a counter that gains a
    // digit mostly stays within its step and keeps its texture, instead of asking for a new one mid-level.
    constexpr int WidthStep = 32;
    const int textWidth = static_cast<int>(
        std::ceil(std::min(std::max(layout.bounds.width, minimumWidth), MaxTextureSide)));
    const int width = std::min((textWidth + WidthStep - 1) / WidthStep * WidthStep, static_cast<int>(MaxTextureSide));
    const int height = static_cast<int>(std::ceil(std::min(layout.bounds.height, MaxTextureSide)));
    // The picture is drawn in a buffer the thread keeps, up to a size that labels which change often
    // stay under; a larger one is let go again, so one big text does not hold its pixels twice.
    constexpr std::size_t KeptPixels = 512 * 512;
    thread_local std::vector<Color32> keptPixels;
    std::vector<Color32>& pixels = keptPixels;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
    for (const TextLayout::Segment& segment : layout.segments) {
        if (segment.text.empty()) {
            continue;
        }
        const TextRun& run = layout.runs[segment.run];
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(FontOf(run, pixelSize), segment.text.c_str(),
            SDL_Color{run.color.r, run.color.g, run.color.b, 255});
        if (glyphs == nullptr) {
            continue;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (rgba == nullptr) {
            continue;
        }
        SDL_LockSurface(rgba);
        const int originX = static_cast<int>(segment.x - layout.bounds.x);
        const int originY = static_cast<int>(segment.y - layout.bounds.y);
        const float runAlpha = static_cast<float>(run.color.a) / 255.0F;
        for (int y = 0; y < rgba->h; ++y) {
            const int targetY = originY + y;
            if (targetY < 0 || targetY >= height) {
                continue;
            }
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels)
                + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const int targetX = originX + x;
                if (targetX < 0 || targetX >= width) {
                    continue;
                }
                const std::uint8_t* source = row + static_cast<std::ptrdiff_t>(x) * 4;
                const float sourceAlpha = static_cast<float>(source[3]) / 255.0F * runAlpha;
                if (sourceAlpha <= 0.0F) {
                    continue;
                }
                // "Over" in straight alpha, so neighbouring runs that overlap by a pixel keep their edges.
                Color32& target = pixels[static_cast<std::size_t>(targetY) * static_cast<std::size_t>(width)
                    + static_cast<std::size_t>(targetX)];
                const float targetAlpha = static_cast<float>(target.a) / 255.0F;
                const float outAlpha = sourceAlpha + targetAlpha * (1.0F - sourceAlpha);
                const auto blend = [&](std::uint8_t s, std::uint8_t d) {
                    const float value = (static_cast<float>(s) * sourceAlpha
                                            + static_cast<float>(d) * targetAlpha * (1.0F - sourceAlpha))
                        / outAlpha;
                    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
                };
                target = Color32(blend(source[0], target.r), blend(source[1], target.g), blend(source[2], target.b),
                    static_cast<std::uint8_t>(std::clamp(std::lround(outAlpha * 255.0F), 0L, 255L)));
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    std::shared_ptr<Texture2D> texture;
    if (kept && kept->Width() == width && kept->Height() == height) {
        kept->SetPixels(pixels);
        texture = std::move(kept);
    } else {
        texture = std::make_shared<Texture2D>(width, height, pixels, "text");
    }
    if (pixels.capacity() > KeptPixels) {
        std::vector<Color32>().swap(pixels);
    }
    return texture;
}

} // namespace Engine
