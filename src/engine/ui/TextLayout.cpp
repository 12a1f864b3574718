#include "engine/ui/TextLayout.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

// A part of a line taken from one run.
struct Piece {
    std::size_t run = 0;
    std::string text;
};

// A word or a stretch of spaces; a word may change style midway.
struct Token {
    std::vector<Piece> pieces;
    bool space = false;
    float width = 0.0F;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0.0F;
};

TTF_Font* FontOf(const TextRun& run, int pixelSize)
{
    return static_cast<TTF_Font*>(FontCache::Get(run.bold, run.italic, pixelSize).Handle());
}

float Measure(const std::vector<TextRun>& runs, const Piece& piece, int pixelSize)
{
    if (piece.text.empty()) {
        return 0.0F;
    }
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(FontOf(runs[piece.run], pixelSize), piece.text.c_str(), &width, &height) != 0) {
        return 0.0F;
    }
    return static_cast<float>(width);
}

float MeasureAll(const std::vector<TextRun>& runs, const std::vector<Piece>& pieces, int pixelSize)
{
    float width = 0.0F;
    for (const Piece& piece : pieces) {
        width += Measure(runs, piece, pixelSize);
    }
    return width;
}

void Append(std::vector<Piece>& pieces, std::size_t run, std::string_view text)
{
    if (text.empty()) {
        return;
    }
    if (!pieces.empty() && pieces.back().run == run) {
        pieces.back().text += text;
    } else {
        pieces.push_back({run, std::string(text)});
    }
}

std::vector<std::vector<Piece>> Paragraphs(const std::vector<TextRun>& runs)
{
    std::vector<std::vector<Piece>> paragraphs(1);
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
            Append(paragraphs.back(), r, part);
            if (newline == std::string_view::npos) {
                break;
            }
            paragraphs.emplace_back();
            start = newline + 1;
        }
    }
    return paragraphs;
}

std::vector<Token> Tokens(const std::vector<TextRun>& runs, const std::vector<Piece>& paragraph, int pixelSize)
{
    std::vector<Token> tokens;
    for (const Piece& piece : paragraph) {
        const std::string_view text = piece.text;
        std::size_t offset = 0;
        while (offset < text.size()) {
            const bool space = text[offset] == ' ' || text[offset] == '\t';
            std::size_t end = offset;
            while (end < text.size() && ((text[end] == ' ' || text[end] == '\t') == space)) {
                end = Utf8::NextBoundary(text, end);
            }
            if (tokens.empty() || tokens.back().space != space) {
                tokens.push_back({{}, space, 0.0F});
            }
            Append(tokens.back().pieces, piece.run, text.substr(offset, end - offset));
            offset = end;
        }
    }
    for (Token& token : tokens) {
        token.width = MeasureAll(runs, token.pieces, pixelSize);
    }
    return tokens;
}

// Breaks a word that is wider than a whole line between characters; each line holds at least one.
void BreakLongWord(const std::vector<TextRun>& runs, const Token& word, float maxWidth, int pixelSize,
    std::vector<Line>& lines)
{
    Line current;
    for (const Piece& piece : word.pieces) {
        std::size_t offset = 0;
        while (offset < piece.text.size()) {
            const std::size_t next = Utf8::NextBoundary(piece.text, offset);
            std::vector<Piece> trial = current.pieces;
            Append(trial, piece.run, std::string_view(piece.text).substr(offset, next - offset));
            const float width = MeasureAll(runs, trial, pixelSize);
            if (width > maxWidth && !current.pieces.empty()) {
                lines.push_back(std::move(current));
                current = {};
                continue;
            }
            current.pieces = std::move(trial);
            current.width = width;
            offset = next;
        }
    }
    lines.push_back(std::move(current));
}

std::vector<Line> WrapParagraph(const std::vector<TextRun>& runs, const std::vector<Piece>& paragraph, float wrapWidth,
    int pixelSize)
{
    std::vector<Line> lines;
    Line current;
    const Token* pendingSpace = nullptr;
    bool startOfParagraph = true;
    for (const Token& token : Tokens(runs, paragraph, pixelSize)) {
        if (token.space) {
            // Spaces at the start of a paragraph indent it; elsewhere they count only before a word.
            if (startOfParagraph) {
                current.pieces.insert(current.pieces.end(), token.pieces.begin(), token.pieces.end());
                current.width += token.width;
            } else {
                pendingSpace = &token;
            }
            continue;
        }
        startOfParagraph = false;
        const float spaceWidth = pendingSpace != nullptr ? pendingSpace->width : 0.0F;
        if (wrapWidth > 0.0F && !current.pieces.empty() && current.width + spaceWidth + token.width > wrapWidth) {
            lines.push_back(std::move(current));
            current = {};
            pendingSpace = nullptr;
        } else if (pendingSpace != nullptr) {
            for (const Piece& piece : pendingSpace->pieces) {
                Append(current.pieces, piece.run, piece.text);
            }
            current.width += spaceWidth;
            pendingSpace = nullptr;
        }
        if (wrapWidth > 0.0F && current.pieces.empty() && token.width > wrapWidth) {
            BreakLongWord(runs, token, wrapWidth, pixelSize, lines);
            current = std::move(lines.back());
            lines.pop_back();
            continue;
        }
        for (const Piece& piece : token.pieces) {
            Append(current.pieces, piece.run, piece.text);
        }
        current.width += token.width;
    }
    // Spaces typed at the end stay, so a caret after them sits where the next character will.
    if (pendingSpace != nullptr) {
        for (const Piece& piece : pendingSpace->pieces) {
            Append(current.pieces, piece.run, piece.text);
        }
        current.width += pendingSpace->width;
    }
    lines.push_back(std::move(current));
    return lines;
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
            const Piece prefix{segment.run, segment.text.substr(0, byteOffset - consumed)};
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
    layout.runs = parsed.runs;
    layout.links = parsed.links;
    const int pixelSize = std::max(settings.pixelSize, 1);
    const Font& regular = FontCache::Get(false, false, pixelSize);
    const float lineSkip = static_cast<float>(regular.LineSkip());
    layout.lineHeight = lineSkip * std::max(settings.lineSpacing, 0.0F);

    std::vector<Line> lines;
    for (const auto& paragraph : Paragraphs(layout.runs)) {
        for (Line& line : WrapParagraph(layout.runs, paragraph, settings.wrapWidth, pixelSize)) {
            lines.push_back(std::move(line));
        }
    }
    if (settings.truncate && layout.lineHeight > 0.0F) {
        const auto fitting = static_cast<std::size_t>(
            std::max(0.0F, std::floor((settings.boxHeight + 0.5F) / layout.lineHeight)));
        if (lines.size() > fitting) {
            lines.resize(fitting);
        }
    }
    layout.lineCount = lines.size();
    layout.contentHeight = static_cast<float>(lines.size()) * layout.lineHeight;

    const float horizontal = HorizontalFraction(settings.alignment);
    const float vertical = VerticalFractionFromTop(settings.alignment);
    const float top = (settings.boxHeight - layout.contentHeight) * vertical;
    float left = 0.0F;
    float right = 0.0F;
    bool any = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        // Widths of the merged pieces, which the drawing uses, rather than the sum of the words'.
        line.width = MeasureAll(layout.runs, line.pieces, pixelSize);
        layout.contentWidth = std::max(layout.contentWidth, line.width);
        const float lineX = std::round((settings.boxWidth - line.width) * horizontal);
        const float lineY = std::round(top + static_cast<float>(i) * layout.lineHeight);
        float x = lineX;
        for (Piece& piece : line.pieces) {
            const float width = Measure(layout.runs, piece, pixelSize);
            layout.segments.push_back({piece.run, std::move(piece.text), x, lineY, width, lineSkip});
            x += width;
        }
        left = any ? std::min(left, lineX) : lineX;
        right = any ? std::max(right, lineX + line.width) : lineX + line.width;
        any = true;
    }
    if (!any) {
        left = right = std::round(settings.boxWidth * horizontal);
    }
    layout.bounds = Rect(left, std::round(top), right - left,
        std::max(layout.contentHeight, lines.empty() ? 0.0F : lineSkip));
    return layout;
}

std::shared_ptr<Texture2D> RasterizeText(const TextLayout& layout, int pixelSize)
{
    const bool drawsSomething = std::any_of(layout.segments.begin(), layout.segments.end(),
        [](const TextLayout::Segment& segment) { return segment.text.find_first_not_of(" \t") != std::string::npos; });
    if (!drawsSomething || layout.bounds.width < 1.0F || layout.bounds.height < 1.0F) {
        return nullptr;
    }
    // A label of any length from outside (a pasted name, a table cell) must not ask for a texture no
    // device can hold; what lies beyond the limit is cut off.
    constexpr float MaxTextureSide = 8192.0F;
    const int width = static_cast<int>(std::ceil(std::min(layout.bounds.width, MaxTextureSide)));
    const int height = static_cast<int>(std::ceil(std::min(layout.bounds.height, MaxTextureSide)));
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
        Color32(0, 0, 0, 0));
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
    return std::make_shared<Texture2D>(width, height, pixels, "text");
}

} // namespace Engine
