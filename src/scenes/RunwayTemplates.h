#pragma once

#include "scenes/RunGeometry.h"

#include <cstdint>

class LaneItemPlacer;
class Runway;

namespace Engine {
class Scene;
}

namespace Scenes::RunwayTemplates {

// A lane is five columns long, so every column falls on exactly one lane.
inline constexpr float SegmentWidth = RunGeometry::ColumnDistance;
inline constexpr std::int32_t SegmentCount = 5;
inline constexpr float SegmentHeight = RunGeometry::RowSpan;
// Enough lanes to cover the view ahead on the widest screens, plus the one behind the runner.
inline constexpr std::int32_t LaneCount = 6;
// The mat repeats once per row across the runway, shifted by half a tile so that its red twine runs
// along the row borders and marks the rows.
inline constexpr float MatRepeatAcross = static_cast<float>(RunGeometry::RowCount);
inline constexpr float MatOffsetAcross = 0.5F;

// The mat draws under everything on it: the runner's sorting order goes down to 0 in the far row and
// the items' start at 1.
inline constexpr int LaneSortingOrder = -10;

// The lane template and the runway that lays out its copies; the lanes place their items with `placer`.
Runway& CreateRunway(Engine::Scene& scene, LaneItemPlacer& placer);

} // namespace Scenes::RunwayTemplates
