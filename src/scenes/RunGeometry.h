#pragma once

#include <cstdint>

// The measures the runway, the items and the runner share. x is the running direction, y up, z across
// the rows: the five rows share the depth 0 .. RowSpan, row r of the runner at z = r + 0.5, nearest the
// camera first.
namespace Scenes::RunGeometry {

inline constexpr std::int32_t RowCount = 5;
inline constexpr float RowSpan = 5.0F;
// The x distance between two stage columns; the packaged stage lengths were sized for it and for the
// runner's speeds.
inline constexpr float ColumnDistance = 2.0F;
// Where the runner stands along the running direction.
inline constexpr float RunnerX = 0.0F;

} // namespace Scenes::RunGeometry
