#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "gameplay/LaneItemPlacer.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class IStage;

namespace Engine {
class Mesh;
}

// One segment of the runway: a flat strip of SegmentCount quads along the running direction (x),
// SegmentHeight deep across the rows (z), carrying as children the lane items of the stage columns
// that fall on it. The runway recycles lanes, so a lane rebuilds its mesh in place and drops its items
// whenever it is given a new place in the level.
class Lane final : public Engine::Behaviour {
public:
    // Scene set-up.
    std::int32_t SegmentCount = 1;
    float SegmentWidth = 1.0F;
    float SegmentHeight = 1.0F;
    Engine::Ref<LaneItemPlacer> ItemGenerator;

    [[nodiscard]] std::int32_t OrderId() const noexcept { return _orderId; }
    void SetOrderId(std::int32_t id) noexcept { _orderId = id; }
    // The lane's length along the running direction, whatever the name says.
    [[nodiscard]] float LaneWidth() const noexcept { return SegmentWidth * static_cast<float>(SegmentCount); }

    // Rebuilds the strip and removes the items of the lane's previous use (at the end of the frame, so
    // items placed right after in the same set-up stay). The flag changes nothing.
    void Generate(bool withItems);
    // Places the items of the stage columns that belong to order number `orderId`.
    void PlaceLaneItems(const IStage& stage, std::int32_t orderId, float columnDistance);
    // Adds to `into` what the items PlaceLaneItems would place take from the object storage; returns
    // how many items that is.
    std::size_t AddItemDemand(const IStage& stage, std::int32_t orderId, float columnDistance,
        Engine::ObjectStorage::Demand& into, LaneItemPlacer::KindDemands& known) const;
    // The first stage column of order number `orderId` and how many columns a lane holds.
    [[nodiscard]] std::pair<std::int32_t, std::int32_t> ColumnsOf(std::int32_t orderId, float columnDistance) const;
    // Puts this lane directly after `lane`, under the same parent.
    void AlignWith(Lane& lane);

    [[nodiscard]] const std::shared_ptr<Engine::Mesh>& GetMesh() const noexcept { return _mesh; }

    void Awake() override;

private:
    std::shared_ptr<Engine::Mesh> _mesh;
    std::vector<Engine::Vector3> _vertices;
    std::vector<int> _triangles;
    std::vector<Engine::Vector2> _uv;
    std::int32_t _orderId = 0;
};
