#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <vector>

namespace Engine {

// One corner of an interface triangle, in the element's local coordinates; texture coordinates follow
// the engine convention (origin at the lower-left corner of the image).
struct UiVertex final {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// What one graphic draws: triangles over one texture (or none, for flat colour).
struct UiMesh final {
    std::shared_ptr<Texture2D> texture;
    std::vector<UiVertex> vertices;
    std::vector<int> indices;

    void Clear()
    {
        texture.reset();
        vertices.clear();
        indices.clear();
    }
    // A rectangle from min to max with texture coordinates from uvMin to uvMax.
    void AddQuad(const Vector2& min, const Vector2& max, const Color& color, const Vector2& uvMin = {0.0F, 0.0F},
        const Vector2& uvMax = {1.0F, 1.0F})
    {
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({min, color, uvMin});
        vertices.push_back({{min.x, max.y}, color, {uvMin.x, uvMax.y}});
        vertices.push_back({max, color, uvMax});
        vertices.push_back({{max.x, min.y}, color, {uvMax.x, uvMin.y}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
};

} // namespace Engine
