#pragma once

namespace Utils::LayoutAnimator {

// How an element of an animated list reacts when it joins or leaves the list, and whether its
// visual may be taken for another item.
class ILayoutElementHandler {
public:
    virtual ~ILayoutElementHandler() = default;
    virtual void OnAddedToLayoutGroup() = 0;
    virtual void OnRemovedFromLayoutGroup() = 0;
    // The visual may be hidden and used for another item now.
    [[nodiscard]] virtual bool IsReusable() = 0;
    [[nodiscard]] virtual bool IsAnimating() = 0;

protected:
    ILayoutElementHandler() = default;
    ILayoutElementHandler(const ILayoutElementHandler&) = default;
    ILayoutElementHandler& operator=(const ILayoutElementHandler&) = default;
};

} // namespace Utils::LayoutAnimator
