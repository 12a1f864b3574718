#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Makes the renderers below its object sort as one unit: against everything outside, the group sorts by
// its own layer and order (and its own position's depth); inside, its renderers sort among themselves.
// Groups nest. A disabled group sorts nothing.
class SortingGroup final : public Behaviour {
public:
    SortingGroup() = default;
    SortingGroup(const SortingGroup&) = default;

    [[nodiscard]] int SortingLayer() const noexcept { return _sortingLayer; }
    void SetSortingLayer(int layer) noexcept { _sortingLayer = layer; }
    [[nodiscard]] int SortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }

private:
    int _sortingLayer = 0;
    int _sortingOrder = 0;
};

} // namespace Engine
