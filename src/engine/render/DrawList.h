#pragma once

#include "engine/render/RenderBackend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// One draw of a list: triangles over one texture (or none), limited to a clip rectangle or not.
struct DrawCommand final {
    std::shared_ptr<const Texture2D> texture;
    // What the texture was when the command was made: the same identity and version show the same
    // pixels, while a freed texture's address can come back for another one.
    std::uint64_t textureId = 0;
    std::uint64_t textureVersion = 0;
    std::optional<PixelRect> clip;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

// Draws in the order they are to be made, recorded before any of them is, so that a back end can
// keep the picture of a whole list and show it again while the same list keeps coming (the interface
// changes little from frame to frame). Two commands that compare the same draw the same pixels.
class DrawList final {
public:
    void Clear() noexcept;
    // Indices count from the first of `vertices`. Fails like RenderBackend::DrawGeometry on indices
    // that are not whole triangles or name no vertex; an empty draw is left out.
    void Add(std::shared_ptr<const Texture2D> texture, std::span<const DrawVertex> vertices,
        std::span<const int> indices, const std::optional<PixelRect>& clip);

    // Command `i` of another list, appended.
    void Append(const DrawList& other, std::size_t i);

    [[nodiscard]] bool Empty() const noexcept { return _commands.empty(); }
    [[nodiscard]] std::size_t Size() const noexcept { return _commands.size(); }
    [[nodiscard]] const DrawCommand& Command(std::size_t i) const { return _commands.at(i); }
    [[nodiscard]] std::span<const DrawVertex> Vertices(const DrawCommand& command) const noexcept;
    [[nodiscard]] std::span<const int> Indices(const DrawCommand& command) const noexcept;
    [[nodiscard]] std::size_t TriangleCount() const noexcept { return _indices.size() / 3; }
    [[nodiscard]] std::size_t VertexCount() const noexcept { return _vertices.size(); }

    // Whether command `i` of this list and command `j` of `other` draw exactly the same pixels.
    [[nodiscard]] bool SameCommand(std::size_t i, const DrawList& other, std::size_t j) const;
    // The pixels a command can touch: the box of its triangles, a pixel wider on each side for the
    // rasteriser's rounding, cut to its clip. Zero wide when it touches nothing.
    [[nodiscard]] PixelRect Bounds(const DrawCommand& command) const noexcept;

private:
    std::vector<DrawCommand> _commands;
    std::vector<DrawVertex> _vertices;
    std::vector<int> _indices;
};

} // namespace Engine
