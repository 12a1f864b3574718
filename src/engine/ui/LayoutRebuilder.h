#pragma once

namespace Engine {

class RectTransform;

// Runs the layout of a subtree: sizes are gathered from the leaves up and applied from the root down,
// first across, then up and down (so heights can follow the widths just given).
namespace LayoutRebuilder {

void ForceRebuildLayoutImmediate(RectTransform& root);

} // namespace LayoutRebuilder

} // namespace Engine
