/*
 * Fills a scene with the camera and the scenery behind the runway. Each layer is a flat quad with
 * its own material; Scenery builds the upright, textured ones on top of Layer and makes them
 * scroll, while the plain ground uses Layer directly. Sorting orders rise from the sky (-50)
 * through the ground (-40) and the hills (-30) to the bushes (-20), so a new layer needs a number
 * that fits its depth.
 */
#include "scenes/BackdropTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "gameplay/OffsetScrolling.h"
#include "gameplay/ParallaxBackground.h"
#include "gameplay/RunwayCamera.h"
#include "scenes/RunGeometry.h"
#include "scenes/SceneAssets.h"

#include <memory>
#include <string>
#include <vector>

namespace Scenes::BackdropTemplates {

namespace {

// Shared by the ground material and the camera background, which have to match for the seams to
// stay hidden.
const Engine::Color GroundColor{0.56F, 0.78F, 0.46F, 1.0F};

// A quad from `min` to `max` in the x-y plane (upright) or the x-z plane (lying), its texture repeated
// `repeat` times across.
std::shared_ptr<Engine::Mesh> Quad(const std::string& name, bool upright, float width, float height, float repeat)
{
    auto mesh = std::make_shared<Engine::Mesh>(name);
    // The quad is centred in x but starts at 0 in its other direction, so an object's position
    // marks the middle of its bottom or near edge.
    const float x = width * 0.5F;
    const std::vector<Engine::Vector3> vertices = upright
        ? std::vector<Engine::Vector3>{{-x, 0.0F, 0.0F}, {x, 0.0F, 0.0F}, {-x, height, 0.0F}, {x, height, 0.0F}}
        : std::vector<Engine::Vector3>{{-x, 0.0F, 0.0F}, {x, 0.0F, 0.0F}, {-x, 0.0F, height}, {x, 0.0F, height}};
    // Only u is stretched: with a repeat of 4 it runs from 0 to 4 across the width, while v covers
    // the picture once.
    const std::vector<Engine::Vector2> uv{{0.0F, 0.0F}, {repeat, 0.0F}, {0.0F, 1.0F}, {repeat, 1.0F}};
    // Both triangles share the edge between corners 1 and 2 and wind the same way, so their
    // normals agree. The normals are computed last because they need the vertices and the
    // triangles.
    const std::vector<int> triangles{0, 2, 1, 1, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetUVs(uv);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    return mesh;
}

Engine::GameObject& Layer(Engine::Scene& scene, const std::string& name, std::shared_ptr<Engine::Mesh> mesh,
    std::shared_ptr<Engine::Material> material, const Engine::Vector3& position, int sortingOrder)
{
    Engine::GameObject& layer = scene.CreateGameObject(name);
    layer.GetTransform().SetPosition(position);
    layer.AddComponent<Engine::MeshFilter>().SetMesh(std::move(mesh));
    auto& renderer = layer.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    renderer.SetSortingOrder(sortingOrder);
    return layer;
}

std::shared_ptr<Engine::Material> TexturedMaterial(Engine::World& world, const std::string& texture)
{
    auto material = std::make_shared<Engine::Material>(texture);
    SetMainPicture(*material, world, texture, true);
    material->SetCull(Engine::CullMode::Off);
    return material;
}

// A strip of a tiling picture, `tiles` pictures wide, standing on the ground at depth `depth`.
Engine::GameObject& Scenery(Engine::Scene& scene, const std::string& name, const std::string& texture, float depth,
    float tileWidth, float tileHeight, float tiles, int sortingOrder, float scroll)
{
    // The tile count sets both the width and the repeat, so pictures keep their size: the bushes
    // are 32 wide times 6, a strip of 192 with six pictures.
    Engine::GameObject& layer = Layer(scene, name, Quad(name, true, tileWidth * tiles, tileHeight, tiles),
        TexturedMaterial(scene.GetWorld(), texture), {RunGeometry::RunnerX, 0.0F, depth}, sortingOrder);
    layer.AddComponent<OffsetScrolling>().ScrollSpeed = scroll;
    return layer;
}

} // namespace

void CreateCamera(Engine::Scene& scene, Engine::Transform& runner)
{
    Engine::GameObject& object = scene.CreateGameObject("Main Camera");
    object.SetTag(Engine::Camera::MainCameraTag);
    object.GetTransform().SetEulerAngles({CameraPitch, 0.0F, 0.0F});
    auto& camera = object.AddComponent<Engine::Camera>();
    // Below the horizon the ground's colour: the seams between the ground's triangles then show nothing.
    camera.SetBackgroundColor(GroundColor);
    camera.SetFieldOfView(FieldOfView);
    // Has to reach past the sky, the farthest layer at depth 140, from wherever the view places
    // the camera.
    camera.SetFarClipPlane(400.0F);
    auto& view = object.AddComponent<RunwayCamera>();
    // Aims at the middle of the rows' depth, not at their near edge.
    view.Focus = {RunGeometry::RunnerX, ViewFocusHeight, RunGeometry::RowSpan * 0.5F};
    view.MinWidth = ViewWidth;
    view.MinHeight = ViewHeight;
    view.FocusScreenY = ViewFocusScreenY;
    view.Follow = runner;
    view.FollowY = CameraFollowY;
}

void CreateBackdrop(Engine::Scene& scene)
{
    // The ground the runway lies on, from in front of the camera to the hills.
    auto ground = std::make_shared<Engine::Material>("Ground");
    ground->SetColor(GroundColor);
    ground->SetCull(Engine::CullMode::Off);
    // The length is 60 + 40 = 100 and the near edge lies at -40, so the ground ends at depth 60,
    // right where the hills stand. It sits slightly below height 0 to avoid sharing a plane with
    // things placed at that height.
    Layer(scene, "Ground", Quad("Ground", false, 600.0F, HillsDepth + 40.0F, 1.0F), ground,
        {RunGeometry::RunnerX, -0.02F, -40.0F}, -40);

    // Scenery puts the strip at height 0; the position set further down replaces that.
    Engine::GameObject& sky = Scenery(scene, "Sky", "bg_sky", SkyDepth, 160.0F, 160.0F, 4.0F, -50, SkyScroll);
    auto& skyParallax = sky.AddComponent<ParallaxBackground>();
    skyParallax.distanceX = SkyParallax;
    skyParallax.distanceY = SkyParallax;
    // From just below the horizon, so that nothing but the ground lies behind the ground.
    sky.GetTransform().SetPosition({RunGeometry::RunnerX, SkyBottom, SkyDepth});
    Engine::GameObject& hills = Scenery(scene, "Hills", "bg_hills", HillsDepth, 120.0F, 30.0F, 3.0F, -30, HillsScroll);
    // Vertical parallax only, whereas the sky takes on both directions and the bushes have none.
    hills.AddComponent<ParallaxBackground>().distanceY = HillsParallax;
    Scenery(scene, "Bushes", "bg_near", NearDepth, 32.0F, 8.0F, 6.0F, -20, NearScroll);
}

} // namespace Scenes::BackdropTemplates
