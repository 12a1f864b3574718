#include "engine/render/SdlRenderBackend.h"

#include "engine/render/LayerPixels.h"
#include "engine/render/SoftwareTriangleSplit.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Textures nobody drew for this many frames are released from the renderer; they come back on next use.
constexpr std::uint64_t UnusedTextureFrames = 600;
// A redraw is read back and turned into straight alpha in bands of about this many pixels, so that a
// whole screen's redraw needs no whole screen of storage beside its picture.
constexpr std::size_t ReadBackPixels = 32 * 1024;
// SDL's software rasteriser blends a translucent fill through a scratch surface as large as each
// triangle's bounds on the target: a fill larger than this many pixels is drawn in bands of rows that
// keep the scratch surface this small, and small enough that glibc serves it from the heap it reuses.
constexpr std::size_t BandPixels = 16 * 1024;
// Pieces a layer is cut into at most (popups over popups), the rest staying in the last piece, and
// islands of separate content a piece is kept as (see FindIslands).
constexpr std::size_t MaximumPieces = 8;
constexpr std::size_t MaximumIslands = 8;

// Room for MaximumPieces × MaximumIslands pictures a layer.
std::uint64_t PieceKey(std::uint64_t layer, std::size_t piece) noexcept
{
    return (layer << 8U) | static_cast<std::uint64_t>(piece);
}

std::size_t PixelCount(const PixelRect& rect) noexcept
{
    return rect.Empty() ? 0 : static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height);
}

// SDL's software rasteriser takes the texel at a coordinate as the whole part of coordinate × size,
// worked out in float. A coordinate meant to fall on a texel's edge can land a hair below it, and
// then the texel before is drawn: never on a side that is a power of two, often on one that is not,
// like an atlas page cut to the rows it uses. Such a coordinate is moved up to where the product
// reaches the edge, which no other renderer can tell from the coordinate meant.
float OnTexelEdge(float coordinate, int size) noexcept
{
    const auto texels = static_cast<float>(size);
    const float edge = std::round(coordinate * texels);
    if (std::abs(coordinate * texels - edge) > 1.0e-3F) {
        return coordinate;
    }
    float moved = coordinate;
    while (moved * texels < edge && moved < 1.0F) {
        moved = std::nextafter(moved, 2.0F);
    }
    return std::min(moved, 1.0F);
}

SDL_Rect ToSdl(const PixelRect& rect, int originX = 0, int originY = 0) noexcept
{
    return SDL_Rect{rect.x - originX, rect.y - originY, rect.width, rect.height};
}

SDL_Surface* CreateSurface(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
        SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        throw std::runtime_error(std::string("The drawing surface could not be made: ") + SDL_GetError());
    }
    return surface;
}

// On failure the surface is freed here before the throw, so a caller must not free it again.
SDL_Renderer* CreateSoftwareRenderer(SDL_Surface* surface)
{
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        // Copied before the surface is freed, because later SDL calls may overwrite the error
        // text.
        const std::string error = SDL_GetError();
        SDL_FreeSurface(surface);
        throw std::runtime_error("SDL's software renderer could not be made: " + error);
    }
    // Geometry without a texture blends by this renderer setting; textured geometry uses the mode
    // set on its texture in DeviceTexture.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return renderer;
}

} // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : SdlRenderBackend(renderer, nullptr)
{
    // The delegated constructor has finished by now, so this throw runs the destructor, which
    // finds no textures and no surface and frees nothing.
    if (renderer == nullptr) {
        throw std::invalid_argument("SdlRenderBackend needs a renderer");
    }
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : _renderer(renderer), _surface(surface)
{
    SDL_RendererInfo info;
    _softwareRasterizer = surface != nullptr
        || (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0
            && (info.flags & SDL_RENDERER_SOFTWARE) != 0);
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateSoftware(int width, int height)
{
    SDL_Surface* surface = CreateSurface(width, height);
    SDL_Renderer* renderer = CreateSoftwareRenderer(surface);
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, surface));
}

SdlRenderBackend::~SdlRenderBackend()
{
    DropLayers();
    DropTextures();
    if (_surface != nullptr) {
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
}

int SdlRenderBackend::OutputWidth() const noexcept
{
    int width = 0;
    int height = 0;
    // A failed query leaves the zeros, so the result is 1 and never less.
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    return std::max(width, 1);
}

int SdlRenderBackend::OutputHeight() const noexcept
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    return std::max(height, 1);
}

void SdlRenderBackend::Resize(int width, int height)
{
    if (_surface == nullptr) {
        return; // a window's renderer follows the window
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == _surface->w && height == _surface->h) {
        return;
    }
    // The textures belong to the old renderer.
    SDL_Surface* surface = CreateSurface(width, height);
    SDL_Renderer* renderer = CreateSoftwareRenderer(surface);
    DropLayers();
    DropTextures();
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
    _surface = surface;
    _renderer = renderer;
    _clip.reset();
    _drawBlending = true;
}

void SdlRenderBackend::StartFrame()
{
    ++_frame;
    SetClipRect(std::nullopt);
    DropLayersNotDrawn();
    if (_frame % 60 == 0) {
        DropUnused();
    }
}

void SdlRenderBackend::Clear(const Color& color)
{
    const Color32 bytes(color);
    SDL_SetRenderDrawColor(_renderer, bytes.r, bytes.g, bytes.b, bytes.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderBackend::SetClipRect(const std::optional<PixelRect>& rect)
{
    // Keeps the rectangle as requested, while SDL gets negative sizes raised to 0; ClipRect can
    // therefore differ from what SDL holds.
    _clip = rect;
    if (rect) {
        const SDL_Rect clip{rect->x, rect->y, std::max(rect->width, 0), std::max(rect->height, 0)};
        SDL_RenderSetClipRect(_renderer, &clip);
    } else {
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
}

void SdlRenderBackend::Present()
{
    if (_surface == nullptr) {
        SDL_RenderPresent(_renderer);
    } else {
        // A software renderer on a surface draws as it goes; flushing makes the pixels readable.
        SDL_RenderFlush(_renderer);
    }
}

std::optional<FrameImage> SdlRenderBackend::ReadPixels()
{
    SDL_RenderFlush(_renderer);
    FrameImage image;
    image.Width = OutputWidth();
    image.Height = OutputHeight();
    image.Pixels.resize(static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height));
    // Read the whole output even when a clip rectangle is set.
    SDL_Rect previousClip;
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(_renderer, &previousClip);
    SDL_RenderSetClipRect(_renderer, nullptr);
    const int result = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels.data(),
        image.Width * 4);
    if (clipped) {
        SDL_RenderSetClipRect(_renderer, &previousClip);
    }
    if (result != 0) {
        throw std::runtime_error(std::string("The frame could not be read back: ") + SDL_GetError());
    }
    return image;
}

SdlRenderBackend::CachedTexture& SdlRenderBackend::DeviceTexture(const Texture2D& texture)
{
    CachedTexture& cached = _textures[texture.Id()];
    if (cached.texture != nullptr && (cached.width != texture.Width() || cached.height != texture.Height())) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (cached.texture == nullptr) {
        // The software rasteriser copies texels straight only from the format it draws into, and its
        // streaming textures can be converted into in place, without a copy of the pixels on the way.
        cached.texture = _softwareRasterizer ? SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                             SDL_TEXTUREACCESS_STREAMING, texture.Width(), texture.Height())
                                             : SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STATIC, texture.Width(), texture.Height());
        if (cached.texture == nullptr) {
            _textures.erase(texture.Id());
            throw std::runtime_error(
                "The texture \"" + texture.Name() + "\" could not be made on the renderer: " + SDL_GetError());
        }
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        cached.blending = true;
        cached.width = texture.Width();
        cached.height = texture.Height();
        cached.version = 0;
    }
    if (cached.version != texture.Version()) {
        Upload(cached, texture);
    }
    cached.lastUsedFrame = _frame;
    return cached;
}

void SdlRenderBackend::Upload(CachedTexture& cached, const Texture2D& texture)
{
    if (_softwareRasterizer) {
        void* target = nullptr;
        int targetPitch = 0;
        if (SDL_LockTexture(cached.texture, nullptr, &target, &targetPitch) != 0) {
            throw std::runtime_error(
                "The texture \"" + texture.Name() + "\" could not be written on the renderer: " + SDL_GetError());
        }
        // A file's pixels are decoded straight into the texture, never held beside it.
        texture.WritePixels(target, targetPitch, SDL_PIXELFORMAT_ARGB8888);
        const auto count = static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height());
        // The blocks read only the alpha, which is the fourth byte of a pixel here as in RGBA.
        cached.opaque = SDL_PIXELFORMAT_ARGB8888 == SDL_PIXELFORMAT_BGRA32 && targetPitch == texture.Width() * 4
            ? OpaqueBlocks(texture.Width(), texture.Height(), {static_cast<const Color32*>(target), count})
            : OpaqueBlocks(texture.Width(), texture.Height(), texture.Pixels());
        SDL_UnlockTexture(cached.texture);
    } else {
        SDL_UpdateTexture(cached.texture, nullptr, texture.Pixels().data(), texture.Width() * 4);
    }
    SDL_SetTextureScaleMode(cached.texture,
        texture.GetFilterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    cached.version = texture.Version();
    // The device has its copy now; a texture from a file can read the pixels again if ever needed.
    texture.ReleasePixels();
}

void SdlRenderBackend::ChooseBlending(CachedTexture* cached, std::span<const int> indices)
{
    // Blending an opaque colour over anything gives that colour, so the picture is the same either way.
    bool opaque = std::all_of(indices.begin(), indices.end(),
        [&](int index) { return _scratch[static_cast<std::size_t>(index)].color.a == 255; });
    if (cached == nullptr) {
        if (opaque != !_drawBlending) {
            _drawBlending = !opaque;
            SDL_SetRenderDrawBlendMode(_renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        return;
    }
    if (opaque) {
        float uMin = 1.0F;
        float vMin = 1.0F;
        float uMax = 0.0F;
        float vMax = 0.0F;
        for (const int index : indices) {
            const SDL_FPoint& uv = _scratch[static_cast<std::size_t>(index)].tex_coord;
            uMin = std::min(uMin, uv.x);
            vMin = std::min(vMin, uv.y);
            uMax = std::max(uMax, uv.x);
            vMax = std::max(vMax, uv.y);
        }
        // A texel of margin on each side: the rasteriser rounds where it samples.
        const auto low = [](float coordinate, int size) {
            return std::max(0, static_cast<int>(std::floor(coordinate * static_cast<float>(size))) - 1);
        };
        const auto high = [](float coordinate, int size) {
            return std::min(size, static_cast<int>(std::ceil(coordinate * static_cast<float>(size))) + 1);
        };
        opaque = cached->opaque.AllOpaque(low(uMin, cached->width), low(vMin, cached->height),
            high(uMax, cached->width), high(vMax, cached->height));
    }
    if (opaque != !cached->blending) {
        cached->blending = !opaque;
        SDL_SetTextureBlendMode(cached->texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderBackend::SubmitGeometry(const Texture2D* texture, std::span<const DrawVertex> vertices,
    std::span<const int> indices)
{
    CachedTexture* cached = texture != nullptr ? &DeviceTexture(*texture) : nullptr;
    SDL_Texture* deviceTexture = cached != nullptr ? cached->texture : nullptr;
    _scratch.resize(vertices.size());
    const bool sampledByTexel = _softwareRasterizer && texture != nullptr;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& vertex = vertices[i];
        // SDL refuses the whole call for a coordinate outside 0 … 1, even one rounding put there.
        SDL_FPoint uv{std::clamp(vertex.uv.x, 0.0F, 1.0F), std::clamp(vertex.uv.y, 0.0F, 1.0F)};
        if (sampledByTexel) {
            uv = SDL_FPoint{OnTexelEdge(uv.x, texture->Width()), OnTexelEdge(uv.y, texture->Height())};
        }
        _scratch[i] = SDL_Vertex{SDL_FPoint{vertex.position.x - _originX, vertex.position.y - _originY},
            SDL_Color{vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a}, uv};
    }
    if (_softwareRasterizer) {
        ChooseBlending(cached, indices);
    }
    if (_softwareRasterizer && texture != nullptr && !AllFitSoftwareRasterizer(*texture, indices)) {
        _splitVertices.clear();
        _splitIndices.clear();
        SplitForSoftwareRasterizer(_scratch, indices, texture->Width(), texture->Height(), _splitVertices,
            _splitIndices);
        SDL_RenderGeometry(_renderer, deviceTexture, _splitVertices.data(), static_cast<int>(_splitVertices.size()),
            _splitIndices.data(), static_cast<int>(_splitIndices.size()));
        return;
    }
    if (_softwareRasterizer && texture == nullptr && _drawBlending) {
        if (const PixelRect rows = RowsOfALargeBlendedFill(indices); !rows.Empty()) {
            DrawInBands(rows, indices);
            return;
        }
    }
    SDL_RenderGeometry(_renderer, deviceTexture, _scratch.data(), static_cast<int>(_scratch.size()), indices.data(),
        static_cast<int>(indices.size()));
}

PixelRect SdlRenderBackend::RowsOfALargeBlendedFill(std::span<const int> indices) const
{
    int width = 0;
    int height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(_renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(_renderer, &width, &height);
    }
    PixelRect visible{0, 0, width, height};
    if (SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        visible = Intersection(visible, PixelRect{clip.x, clip.y, clip.w, clip.h});
    }
    PixelRect covered;
    bool large = false;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        float left = std::numeric_limits<float>::max();
        float top = left;
        float right = std::numeric_limits<float>::lowest();
        float bottom = right;
        for (std::size_t k = i; k < i + 3; ++k) {
            const SDL_FPoint& position = _scratch[static_cast<std::size_t>(indices[k])].position;
            left = std::min(left, position.x);
            top = std::min(top, position.y);
            right = std::max(right, position.x);
            bottom = std::max(bottom, position.y);
        }
        // A pixel of margin, as SDL cuts positions to whole pixels its own way; far positions are held
        // where a pixel count cannot overflow.
        const auto toPixel = [](float coordinate) { return static_cast<int>(std::clamp(coordinate, -1.0e6F, 1.0e6F)); };
        const int x = toPixel(std::floor(left)) - 1;
        const int y = toPixel(std::floor(top)) - 1;
        const PixelRect seen = Intersection(
            PixelRect{x, y, toPixel(std::ceil(right)) + 2 - x, toPixel(std::ceil(bottom)) + 2 - y}, visible);
        if (!seen.Empty()) {
            large = large || static_cast<std::size_t>(seen.width) * static_cast<std::size_t>(seen.height) > BandPixels;
            covered = Enclosing(covered, seen);
        }
    }
    return large ? covered : PixelRect{};
}

void SdlRenderBackend::DrawInBands(const PixelRect& rows, std::span<const int> indices)
{
    // Each band draws the whole call again under a clip of its rows: every pixel is drawn by exactly one
    // band, by the same triangles in the same order, so the frame is the one a single call gives.
    const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    SDL_Rect clip;
    SDL_RenderGetClipRect(_renderer, &clip);
    const int bandRows = std::max(1, static_cast<int>(BandPixels / static_cast<std::size_t>(rows.width)));
    for (int top = rows.y; top < rows.y + rows.height; top += bandRows) {
        const SDL_Rect band{rows.x, top, rows.width, std::min(bandRows, rows.y + rows.height - top)};
        SDL_RenderSetClipRect(_renderer, &band);
        SDL_RenderGeometry(_renderer, nullptr, _scratch.data(), static_cast<int>(_scratch.size()), indices.data(),
            static_cast<int>(indices.size()));
    }
    SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
}

bool SdlRenderBackend::AllFitSoftwareRasterizer(const Texture2D& texture, std::span<const int> indices) const
{
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!FitsSoftwareRasterizer(_scratch[static_cast<std::size_t>(indices[i])],
                _scratch[static_cast<std::size_t>(indices[i + 1])], _scratch[static_cast<std::size_t>(indices[i + 2])],
                texture.Width(), texture.Height())) {
            return false;
        }
    }
    return true;
}

void SdlRenderBackend::DropTextures() noexcept
{
    for (auto& [id, cached] : _textures) {
        if (cached.texture != nullptr) {
            SDL_DestroyTexture(cached.texture);
        }
    }
    _textures.clear();
}

void SdlRenderBackend::SetLayerPictures(bool keep)
{
    _layerPictures = keep;
    if (!keep) {
        DropLayers();
    }
}

void SdlRenderBackend::SubmitLayer(std::uint64_t key, const DrawList& list)
{
    if (!KeepsLayerPictures()) {
        RenderBackend::SubmitLayer(key, list);
        return;
    }
    // A layer is cut before each later base fill (the backdrop of a popup over another popup): each
    // piece keeps pictures of its islands and they are shown in turn, so every backdrop blends onto what
    // lies under it, as drawing straight does.
    const PixelRect output{0, 0, OutputWidth(), OutputHeight()};
    _listBounds.clear();
    for (std::size_t i = 0; i < list.Size(); ++i) {
        _listBounds.push_back(Intersection(list.Bounds(list.Command(i)), output));
    }
    _cuts.clear();
    _cuts.push_back(0);
    for (std::size_t i = 1; i < list.Size() && _cuts.size() < MaximumPieces; ++i) {
        if (FindBaseFill(list, i, _listBounds)) {
            _cuts.push_back(i);
        }
    }
    _cuts.push_back(list.Size());
    const std::size_t pieces = _cuts.size() - 1;
    std::size_t pictures = 0;
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        std::size_t first = _cuts[piece];
        const std::size_t end = _cuts[piece + 1];
        // A backdrop is drawn straight every frame instead: a flat fill costs little, while kept it
        // would make the picture as large as the screen rather than the content over it.
        if (FindBaseFill(list, first, _listBounds)) {
            DrawBaseFill(list, first);
            ++first;
        }
        const std::size_t islands = FindIslands(std::span<const PixelRect>(_listBounds).subspan(first, end - first),
            MaximumIslands, _islandOf, _islandStorage);
        for (std::size_t island = 0; island < islands; ++island) {
            const std::uint64_t pictureKey = PieceKey(key, pictures++);
            if (islands == 1 && first == 0 && end == list.Size()) {
                ShowPiece(pictureKey, list);
                continue;
            }
            _piece.Clear();
            for (std::size_t i = first; i < end; ++i) {
                if (_islandOf[i - first] == island) {
                    _piece.Append(list, i);
                }
            }
            ShowPiece(pictureKey, _piece);
        }
    }
    // The pictures of pieces and islands that are gone.
    for (std::size_t picture = pictures; picture < MaximumPieces * MaximumIslands; ++picture) {
        const auto gone = _layers.find(PieceKey(key, picture));
        if (gone == _layers.end()) {
            break;
        }
        if (gone->second.texture != nullptr) {
            SDL_DestroyTexture(gone->second.texture);
        }
        _layers.erase(gone);
    }
}

void SdlRenderBackend::ShowPiece(std::uint64_t key, const DrawList& list)
{
    const PixelRect output{0, 0, OutputWidth(), OutputHeight()};
    _bounds.clear();
    PixelRect content;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        _bounds.push_back(Intersection(list.Bounds(list.Command(i)), output));
        content = Enclosing(content, _bounds.back());
    }
    Layer& layer = _layers[key];
    layer.lastUsedFrame = _frame;
    if (content.Empty()) {
        // Nothing to show; the picture would be stale by the time something is again.
        if (layer.texture != nullptr) {
            SDL_DestroyTexture(layer.texture);
            layer.texture = nullptr;
        }
        layer.list.Clear();
        layer.bounds.clear();
        return;
    }
    bool whole = layer.texture == nullptr || !Contains(layer.rect, content);
    bool changed = true;
    PixelRect area;
    if (!whole) {
        area = ChangedArea(layer, list, changed);
        // A picture grows over all that a panel covered while it slid or scaled in; once the list holds
        // still, one far larger than what it shows is made again at the size of its content.
        if (!changed && PixelCount(content) * 2 < PixelCount(layer.rect)) {
            SDL_DestroyTexture(layer.texture);
            layer.texture = nullptr;
            whole = true;
        }
    }
    if (whole) {
        if (!CoverWithPicture(layer, content)) {
            _layers.erase(key);
            RenderBackend::SubmitLayer(key, list);
            return;
        }
        area = layer.rect;
        changed = true;
    }
    if (!area.Empty()) {
        bool redrawn = false;
        try {
            redrawn = RedrawLayer(layer, list, area);
        } catch (...) {
            // Half drawn, the picture shows neither list.
            SDL_DestroyTexture(layer.texture);
            _layers.erase(key);
            throw;
        }
        if (!redrawn) {
            // The renderer cannot draw into the picture or read it back: the list is drawn straight.
            SDL_DestroyTexture(layer.texture);
            _layers.erase(key);
            RenderBackend::SubmitLayer(key, list);
            return;
        }
    }
    if (changed) {
        layer.list = list;
        layer.bounds = _bounds;
    }
    const SDL_Rect source = ToSdl(content, layer.rect.x, layer.rect.y);
    const SDL_Rect target = ToSdl(content);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, layer.texture, &source, &target);
    SetClipRect(_clip);
}

bool SdlRenderBackend::CoverWithPicture(Layer& layer, const PixelRect& content)
{
    // A layer that grows keeps growing over what it covered, so a panel that slides or fades in does not
    // make a new texture every frame.
    const PixelRect wanted = layer.texture != nullptr ? Enclosing(layer.rect, content) : content;
    if (layer.texture != nullptr) {
        SDL_DestroyTexture(layer.texture);
    }
    layer.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, wanted.width,
        wanted.height);
    layer.rect = wanted;
    layer.list.Clear();
    layer.bounds.clear();
    if (layer.texture == nullptr) {
        return false;
    }
    SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_BLEND);
    return true;
}

PixelRect SdlRenderBackend::ChangedArea(const Layer& layer, const DrawList& list, bool& changed) const
{
    const DrawList& old = layer.list;
    const auto same = [&](std::size_t i, std::size_t j) {
        return layer.bounds[i] == _bounds[j] && old.SameCommand(i, list, j);
    };
    // Commands that came in or went out sit between a run that stayed at the front and one at the back.
    const std::size_t shorter = std::min(old.Size(), list.Size());
    std::size_t front = 0;
    while (front < shorter && same(front, front)) {
        ++front;
    }
    std::size_t back = 0;
    while (back < shorter - front && same(old.Size() - 1 - back, list.Size() - 1 - back)) {
        ++back;
    }
    const std::size_t oldEnd = old.Size() - back;
    const std::size_t newEnd = list.Size() - back;
    changed = front != oldEnd || front != newEnd;
    PixelRect area;
    if (oldEnd - front == newEnd - front) {
        for (std::size_t i = front; i < oldEnd; ++i) {
            if (!same(i, i)) {
                area = Enclosing(Enclosing(area, layer.bounds[i]), _bounds[i]);
            }
        }
        return area;
    }
    for (std::size_t i = front; i < oldEnd; ++i) {
        area = Enclosing(area, layer.bounds[i]);
    }
    for (std::size_t i = front; i < newEnd; ++i) {
        area = Enclosing(area, _bounds[i]);
    }
    return area;
}

bool SdlRenderBackend::RedrawLayer(Layer& layer, const DrawList& list, const PixelRect& area)
{
    const int originX = layer.rect.x;
    const int originY = layer.rect.y;
    const SDL_Rect local = ToSdl(area, originX, originY);
    if (SDL_SetRenderTarget(_renderer, layer.texture) != 0) {
        return false;
    }
    // Whatever happens below, the frame is the target again afterwards and positions are its own.
    struct BackToTheFrame {
        SdlRenderBackend& backend;
        ~BackToTheFrame()
        {
            backend._originX = 0.0F;
            backend._originY = 0.0F;
            SDL_SetRenderTarget(backend._renderer, nullptr);
            backend.SetClipRect(backend._clip);
        }
    } backToTheFrame{*this};
    SDL_RenderSetClipRect(_renderer, &local);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(_renderer, &local);
    SDL_SetRenderDrawBlendMode(_renderer, _drawBlending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    _originX = static_cast<float>(originX);
    _originY = static_cast<float>(originY);
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DrawCommand& command = list.Command(i);
        const PixelRect clip = Intersection(command.clip ? *command.clip : area, area);
        if (clip.Empty() || Intersection(_bounds[i], area).Empty()) {
            continue;
        }
        const SDL_Rect localClip = ToSdl(clip, originX, originY);
        SDL_RenderSetClipRect(_renderer, &localClip);
        SubmitGeometry(command.texture.get(), list.Vertices(command), list.Indices(command));
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    const int bandRows = std::max(1, static_cast<int>(ReadBackPixels / static_cast<std::size_t>(area.width)));
    bool read = true;
    for (int top = local.y; read && top < local.y + local.h; top += bandRows) {
        const SDL_Rect band{local.x, top, local.w, std::min(bandRows, local.y + local.h - top)};
        _layerPixels.resize(static_cast<std::size_t>(band.w) * static_cast<std::size_t>(band.h));
        read = SDL_RenderReadPixels(_renderer, &band, SDL_PIXELFORMAT_ARGB8888, _layerPixels.data(), band.w * 4) == 0;
        if (read) {
            ToStraightAlpha(_layerPixels);
            SDL_UpdateTexture(layer.texture, &band, _layerPixels.data(), band.w * 4);
        }
    }
    ++_layerRedraws;
    _layerPixelsRedrawn += static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
    return read;
}

void SdlRenderBackend::DropLayers() noexcept
{
    for (auto& [key, layer] : _layers) {
        if (layer.texture != nullptr) {
            SDL_DestroyTexture(layer.texture);
        }
    }
    _layers.clear();
}

void SdlRenderBackend::DrawBaseFill(const DrawList& list, std::size_t index)
{
    const DrawCommand& command = list.Command(index);
    const std::optional<PixelRect> outer = _clip;
    SetClipRect(command.clip);
    SubmitGeometry(nullptr, list.Vertices(command), list.Indices(command));
    SetClipRect(outer);
}

void SdlRenderBackend::DropLayersNotDrawn() noexcept
{
    // A picture is as large as its content, often most of the screen: one that the last frame did not
    // show (a closed popup, the screen left behind) is given back at once rather than held beside the
    // pictures that replace it.
    for (auto entry = _layers.begin(); entry != _layers.end();) {
        if (entry->second.lastUsedFrame + 1 < _frame) {
            if (entry->second.texture != nullptr) {
                SDL_DestroyTexture(entry->second.texture);
            }
            entry = _layers.erase(entry);
        } else {
            ++entry;
        }
    }
}

std::size_t SdlRenderBackend::LayerPicturePixels() const noexcept
{
    std::size_t pixels = 0;
    for (const auto& [key, layer] : _layers) {
        if (layer.texture != nullptr) {
            pixels += PixelCount(layer.rect);
        }
    }
    return pixels;
}

void SdlRenderBackend::DropUnused() noexcept
{
    for (auto entry = _textures.begin(); entry != _textures.end();) {
        if (_frame - entry->second.lastUsedFrame > UnusedTextureFrames) {
            SDL_DestroyTexture(entry->second.texture);
            entry = _textures.erase(entry);
        } else {
            ++entry;
        }
    }
}

} // namespace Engine
