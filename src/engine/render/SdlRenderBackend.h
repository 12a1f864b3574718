#pragma once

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

protected:
    void StartFrame() override;
    void SubmitGeometry(const Texture2D* texture, std::span<const DrawVertex> vertices,
        std::span<const int> indices) override;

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

    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    CachedTexture& DeviceTexture(const Texture2D& texture);
    void Upload(CachedTexture& cached, const Texture2D& texture);
    // Blending off where it cannot change a pixel: the software rasteriser then copies texels or fills
    // colour straight, instead of blending each pixel.
    void ChooseBlending(CachedTexture* cached, std::span<const int> indices);
    void DropTextures() noexcept;
    void DropUnusedTextures() noexcept;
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
};

} // namespace Engine
