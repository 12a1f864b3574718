/*
 * Draws every collected canvas element in one pass over the graphics. Register hooks the pass into
 * the world's graphics, and the pass calls Draw with buffers it keeps from frame to frame. Draw
 * updates the canvases, collects their elements and group alphas, then turns each graphic's mesh
 * into surface pixels and adds it to a draw list. Each time the canvas changes, the list goes to
 * the back end as one layer and is emptied for the next. A graphic that throws is logged and left
 * out while the others still draw.
 */
#include "engine/ui/InterfaceRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasElements.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace Engine::InterfaceRenderer {

namespace {

// Flips the clip from a lower-left to an upper-left origin and rounds it outward, so partly
// covered pixels stay inside. With a surface height of 100, a clip from y 10.2 to 20.5 gets top
// 100 - 21 = 79 and bottom 100 - 10 = 90, so 11 rows. An inverted clip comes out with size 0
// instead of a negative one.
std::optional<PixelRect> ToPixels(const std::optional<Rect>& clip, int surfaceHeight)
{
    if (!clip) {
        return std::nullopt;
    }
    const int left = static_cast<int>(std::floor(clip->XMin()));
    const int right = static_cast<int>(std::ceil(clip->XMax()));
    const int top = surfaceHeight - static_cast<int>(std::ceil(clip->YMax()));
    const int bottom = surfaceHeight - static_cast<int>(std::floor(clip->YMin()));
    return PixelRect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

} // namespace

void Register(World& world)
{
    Graphics* graphics = world.FindService<Graphics>();
    if (graphics == nullptr) {
        return;
    }
    if (graphics->HasPass(PassName)) {
        return;
    }
    // The graphics belong to the world they draw, so the pass cannot outlive it.
    graphics->AddPass(std::string(PassName), DrawPassOrder::Interface,
        [&world, buffers = std::make_shared<DrawBuffers>()](
            RenderBackend& backend) { Draw(world, backend, *buffers); });
}

std::size_t Draw(World& world, RenderBackend& backend)
{
    DrawBuffers buffers;
    return Draw(world, backend, buffers);
}

std::size_t Draw(World& world, RenderBackend& backend, DrawBuffers& buffers)
{
    // This has to come before the elements are collected, so that they are gathered from canvases
    // already brought up to date.
    Canvas::ForceUpdateCanvases(world, buffers.elements.canvases);
    const int surfaceHeight = backend.OutputHeight();
    const float height = static_cast<float>(surfaceHeight);
    std::size_t drawCalls = 0;
    std::vector<DrawVertex>& vertices = buffers.vertices;
    DrawList& list = buffers.list;
    const std::optional<PixelRect> outerClip = backend.ClipRect();
    CollectCanvasElements(world, buffers.elements);
    GroupAlphas(buffers.elements, buffers.groupAlphas);
    // Each canvas that sorts itself is one layer, which the back end may keep as a picture.
    const auto flush = [&](const Canvas* batch) {
        // The batch is null before the first element, and a canvas whose graphics were all skipped
        // leaves the list empty; neither makes a layer.
        if (batch != nullptr && !list.Empty()) {
            drawCalls += list.Size();
            backend.DrawLayer(static_cast<std::uint64_t>(batch->InstanceId()), list);
        }
        list.Clear();
    };
    const Canvas* batch = nullptr;
    for (const CanvasElement& element : buffers.elements.elements) {
        // Only a change from the previous element is noticed, so a layer is one unbroken run of
        // elements of the same canvas.
        if (element.canvas != batch) {
            flush(batch);
            batch = element.canvas;
        }
        Graphic& graphic = *element.graphic;
        const float alpha = graphic.FadeAlpha() * GroupAlpha(element, buffers.groupAlphas);
        if (alpha <= 0.0F) {
            continue;
        }
        const auto report = [&](const std::exception& exception) {
            Debug::DefaultLogger().LogException(exception, graphic.GetGameObject().Path() + " (drawing)");
        };
        // A pointer, because the reference must be obtained inside the try block yet used after
        // it.
        const UiMesh* kept = nullptr;
        try {
            kept = &graphic.CurrentMesh();
        } catch (const std::exception& exception) {
            report(exception);
            continue;
        }
        const UiMesh& mesh = *kept;
        if (mesh.indices.empty()) {
            continue;
        }
        // An element's own clip is used alone; the clip the back end had at the start serves only
        // elements without one.
        const std::optional<PixelRect> clip = element.clip ? ToPixels(element.clip, surfaceHeight) : outerClip;
        if (clip && clip->Empty()) {
            continue;
        }
        const Matrix4x4 toWorld = graphic.GetTransform().LocalToWorldMatrix();
        // Fading scales only the tint's alpha, so the colour itself is unchanged.
        Color factor = graphic.StateTint();
        factor.a *= alpha;
        vertices.clear();
        vertices.reserve(mesh.vertices.size());
        for (const UiVertex& vertex : mesh.vertices) {
            // Both y and v are flipped for the upper-left origin: at height 600 a world y of 50
            // becomes 550, and a v of 0.25 becomes 0.75.
            const Vector3 world3 = toWorld.MultiplyPoint3x4(Vector3(vertex.position, 0.0F));
            vertices.push_back({Vector2(world3.x, height - world3.y), Color32(vertex.color * factor),
                Vector2(vertex.uv.x, 1.0F - vertex.uv.y)});
        }
        try {
            list.Add(mesh.texture, vertices, mesh.indices, clip);
        } catch (const std::exception& exception) {
            report(exception); // a mesh with indices that name no vertex leaves only itself out
        }
    }
    // The loop flushes only when the canvas changes, so the last one is still waiting here.
    flush(batch);
    return drawCalls;
}

} // namespace Engine::InterfaceRenderer
