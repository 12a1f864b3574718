#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Testing {

// A flat strip of quads on the x-z plane, built the way the runway's lanes build theirs: segment k has
// the corners (wk, 0, 0), (w(k+1), 0, 0), (wk, 0, h), (w(k+1), 0, h) and the triangles a, a+2, a+1 and
// a+1, a+2, a+3, both facing up.
inline std::shared_ptr<Mesh> MakeLaneMesh(int segments, float segmentWidth, float depth)
{
    auto mesh = std::make_shared<Mesh>("Lane");
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (int k = 0; k < segments; ++k) {
        const float x0 = segmentWidth * static_cast<float>(k);
        const float x1 = segmentWidth * static_cast<float>(k + 1);
        vertices.insert(vertices.end(),
            {Vector3(x0, 0, 0), Vector3(x1, 0, 0), Vector3(x0, 0, depth), Vector3(x1, 0, depth)});
        uv.insert(uv.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)});
        const int a = 4 * k;
        triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    mesh->Clear();
    mesh->SetVertices(vertices);
    mesh->SetUVs(uv);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    return mesh;
}

// A square sprite of one colour, `pixels` wide, at 100 pixels per unit.
inline std::shared_ptr<Sprite> MakeSolidSprite(Color32 color, int pixels = 100, const std::string& name = "solid")
{
    return Sprite::Create(Texture2D::Solid(pixels, pixels, color, name), name);
}

// A camera looking along +z from (0, 0, -10): the world's x-y plane at z = 0 fills the view.
inline Camera& AddFrontCamera(World& world, float z = -10.0F)
{
    GameObject& object = world.CreateGameObject("Camera");
    object.SetTag(Camera::MainCameraTag);
    object.GetTransform().SetPosition(Vector3(0.0F, 0.0F, z));
    auto& camera = object.AddComponent<Camera>();
    camera.SetBackgroundColor(Color::black);
    return camera;
}

inline SpriteRenderer& AddSprite(World& world, const std::string& name, std::shared_ptr<Sprite> sprite,
    const Vector3& position, int order = 0, Transform* parent = nullptr)
{
    GameObject& object = parent != nullptr ? parent->GetGameObject().CreateChild(name) : world.CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

// The names of the renderers drawn last frame, in order.
inline std::vector<std::string> DrawnNames(Graphics& graphics)
{
    std::vector<std::string> names;
    for (const auto& renderer : graphics.GetWorldRenderer().LastDrawOrder()) {
        names.push_back(renderer ? renderer->GetGameObject().Name() : std::string("<destroyed>"));
    }
    return names;
}

} // namespace Engine::Testing
