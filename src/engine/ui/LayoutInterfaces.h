#pragma once

namespace Engine {

// What an element tells the layout about its size. The horizontal inputs are asked for before the
// vertical ones, so an element's height may depend on the width the layout gave it (wrapped text).
// A negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    [[nodiscard]] virtual float MinWidth() const { return -1.0F; }
    [[nodiscard]] virtual float PreferredWidth() const { return -1.0F; }
    [[nodiscard]] virtual float FlexibleWidth() const { return -1.0F; }
    [[nodiscard]] virtual float MinHeight() const { return -1.0F; }
    [[nodiscard]] virtual float PreferredHeight() const { return -1.0F; }
    [[nodiscard]] virtual float FlexibleHeight() const { return -1.0F; }
    // When several components of one object answer, the highest priority wins.
    [[nodiscard]] virtual int LayoutPriority() const { return 0; }
};

// Something that places or sizes rectangles: its own (a size fitter) or its children's (a group).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls the object's own rectangle; runs before the object's group.
class ILayoutSelfController : public ILayoutController {};

// Controls the children of its object.
class ILayoutGroup : public ILayoutController {};

// An element that layout groups leave where it is.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    [[nodiscard]] virtual bool IgnoreLayout() const = 0;
};

} // namespace Engine
