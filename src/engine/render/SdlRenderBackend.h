#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/LayerPixels.h"
#include "engine/render/OpaqueBlocks.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

// Draws with SDL_RenderGeometry: into a window through the window's renderer, or with SDL's software
// renderer into a surface of its own, so that a headless run can still take a screenshot that shows
// what a window would show. Textures are copied to the renderer on first use and again when they change.
//
// SDL's software rasteriser spends several milliseconds on an interface of full-screen panels, which
// mostly shows the same picture frame after frame. There each layer (DrawLayer) is drawn into a
// texture of its own and shown from it; only the part that the commands that changed cover is drawn
// again. The layer's picture is blended over a transparent texture, so its colours come out multiplied
// by their alpha; they are divided back before it is shown over the frame (see LayerPixels.h), which
// rounds pixels where translucent draws meet by a step or two of 255 against drawing the list straight
// onto the frame.
// Texture coordinates outside 0 … 1 are clamped (SDL refuses them). SDL's software renderer samples
// every texture with the nearest pixel and maps coordinates to (size - 1) pixels, so on very small
// textures its pictures are slightly off from an accelerated renderer's.
class SdlRenderBackend final : public RenderBackend {
public:
    // Draws with a renderer that someone else (the window) owns and outlives this back end.
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    // SDL's software renderer over a surface of the given size; needs no video device, so it works with
    // the dummy video driver. Throws std::runtime_error when SDL cannot make the surface or renderer.
    [[nodiscard]] static std::unique_ptr<SdlRenderBackend> CreateSoftware(int width, int height);
    ~SdlRenderBackend() override;

    [[nodiscard]] int OutputWidth() const noexcept override;
    [[nodiscard]] int OutputHeight() const noexcept override;
    void Resize(int width, int height) override;
    void Clear(const Color& color) override;
    void SetClipRect(const std::optional<PixelRect>& rect) override;
    [[nodiscard]] std::optional<PixelRect> ClipRect() const override { return _clip; }
    void Present() override;
    [[nodiscard]] std::optional<FrameImage> ReadPixels() override;

    [[nodiscard]] SDL_Renderer* Renderer() const noexcept { return _renderer; }
    [[nodiscard]] bool IsSoftware() const noexcept { return _surface != nullptr; }
    [[nodiscard]] std::size_t CachedTextureCount() const noexcept { return _textures.size(); }

    // Whether layers keep their pictures (on by default where it pays: the software rasteriser); off,
    // every list is drawn straight onto the frame, as other renderers do.
    void SetLayerPictures(bool keep);
    [[nodiscard]] bool KeepsLayerPictures() const noexcept { return _softwareRasterizer && _layerPictures; }
    // How often, and over how many pixels, layer pictures have been drawn again.
    [[nodiscard]] std::size_t LayerRedraws() const noexcept { return _layerRedraws; }
    [[nodiscard]] std::size_t LayerPixelsRedrawn() const noexcept { return _layerPixelsRedrawn; }
    // How many pixels the kept pictures hold together.
    [[nodiscard]] std::size_t LayerPicturePixels() const noexcept;

protected:
    void StartFrame() override;
    void SubmitGeometry(const Texture2D* texture, std::span<const DrawVertex> vertices,
        std::span<const int> indices) override;
    void SubmitLayer(std::uint64_t layer, const DrawList& list) override;

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
        // Known for the software rasteriser only, which is the one that gains from skipping the blend.
        OpaqueBlocks opaque;
        bool blending = true;
    };

    // The picture of one layer: a texture over a rectangle of the surface that shows `list`.
    struct Layer {
        SDL_Texture* texture = nullptr;
        PixelRect rect;
        DrawList list;
        // Where each command of the list draws, on the surface.
        std::vector<PixelRect> bounds;
        std::uint64_t lastUsedFrame = 0;
    };

    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    // Brings the picture of one piece of a layer up to date and shows it.
    void ShowPiece(std::uint64_t key, const DrawList& list);
    // Makes sure the layer's texture covers `content`; false when the renderer cannot make one.
    bool CoverWithPicture(Layer& layer, const PixelRect& content);
    // Where the picture of `layer` and what `list` shows can differ; `changed` tells whether the lists
    // differ at all.
    [[nodiscard]] PixelRect ChangedArea(const Layer& layer, const DrawList& list, bool& changed) const;
    // False when the renderer could not draw into the picture or read it back.
    bool RedrawLayer(Layer& layer, const DrawList& list, const PixelRect& area);
    // A layer's backdrop, command `index` of `list`, straight onto the frame.
    void DrawBaseFill(const DrawList& list, std::size_t index);
    void DropLayers() noexcept;
    void DropLayersNotDrawn() noexcept;
    CachedTexture& DeviceTexture(const Texture2D& texture);
    void Upload(CachedTexture& cached, const Texture2D& texture);
    // Blending off where it cannot change a pixel: the software rasteriser then copies texels or fills
    // colour straight, instead of blending each pixel.
    void ChooseBlending(CachedTexture* cached, std::span<const int> indices);
    void DropTextures() noexcept;
    void DropUnused() noexcept;
    // Where on the target a blended fill without a texture draws, when one of its triangles is large
    // enough to be drawn in bands (see DrawInBands); empty otherwise.
    [[nodiscard]] PixelRect RowsOfALargeBlendedFill(std::span<const int> indices) const;
    void DrawInBands(const PixelRect& rows, std::span<const int> indices);
    [[nodiscard]] bool AllFitSoftwareRasterizer(const Texture2D& texture, std::span<const int> indices) const;

    SDL_Renderer* _renderer;
    SDL_Surface* _surface; // only for the software renderer, which then owns _renderer too
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    std::optional<PixelRect> _clip;
    std::uint64_t _frame = 0;
    std::vector<SDL_Vertex> _scratch;
    // SDL's software rasteriser, for a surface or a window without acceleration: large textured
    // triangles are cut up before it sees them (see SplitForSoftwareRasterizer).
    bool _softwareRasterizer = false;
    // The renderer's own blend mode, for geometry without a texture.
    bool _drawBlending = true;
    std::vector<SDL_Vertex> _splitVertices;
    std::vector<int> _splitIndices;
    bool _layerPictures = true;
    std::unordered_map<std::uint64_t, Layer> _layers;
    std::vector<PixelRect> _listBounds;
    std::vector<std::size_t> _cuts;
    DrawList _piece;
    std::vector<std::size_t> _islandOf;
    IslandStorage _islandStorage;
    std::vector<PixelRect> _bounds;
    std::vector<std::uint32_t> _layerPixels;
    // Subtracted from positions while a layer's picture is drawn, whose texture starts at its rectangle.
    float _originX = 0.0F;
    float _originY = 0.0F;
    std::size_t _layerRedraws = 0;
    std::size_t _layerPixelsRedrawn = 0;
};

} // namespace Engine
