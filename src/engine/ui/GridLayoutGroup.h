/*
 * Declares a grid whose settings decide the corner and axis the children start from, the cell size
 * and gaps, and whether a column or row count is fixed. Setters hand the field and its new value
 * to SetLayoutValue rather than assigning directly, so changes take one route. The four overrides
 * split the work by axis: a calculate step and a set step for the horizontal, then the same for
 * the vertical.
 */
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in cells of one size, filling rows (or columns) from a corner.
class GridLayoutGroup final : public LayoutGroup {
public:
    // The numbers carry meaning: an odd value is a right corner, and 2 or more is a lower one.
    // LowerRight is 3, so 3 % 2 = 1 gives right and 3 / 2 = 1 gives lower.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    [[nodiscard]] Corner StartCorner() const noexcept { return _startCorner; }
    void SetStartCorner(Corner corner) noexcept { SetLayoutValue(_startCorner, corner); }
    [[nodiscard]] Axis StartAxis() const noexcept { return _startAxis; }
    void SetStartAxis(Axis axis) noexcept { SetLayoutValue(_startAxis, axis); }
    [[nodiscard]] Vector2 CellSize() const noexcept { return _cellSize; }
    void SetCellSize(const Vector2& size) noexcept { SetLayoutValue(_cellSize, size); }
    [[nodiscard]] Vector2 Spacing() const noexcept { return _spacing; }
    void SetSpacing(const Vector2& spacing) noexcept { SetLayoutValue(_spacing, spacing); }
    [[nodiscard]] Constraint GetConstraint() const noexcept { return _constraint; }
    void SetConstraint(Constraint constraint) noexcept { SetLayoutValue(_constraint, constraint); }
    [[nodiscard]] int ConstraintCount() const noexcept { return _constraintCount; }
    // At least one.
    void SetConstraintCount(int count) noexcept { SetLayoutValue(_constraintCount, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    // How many cells fit along an axis of `space`, at least one.
    [[nodiscard]] int CellsThatFit(float space, int axis) const;

    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Vector2 _cellSize{100.0F, 100.0F};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    // Starts at 2; the setter turns 0 or a negative count into 1.
    int _constraintCount = 2;
};

} // namespace Engine
