#pragma once

namespace Utils::LayoutAnimator {

// Fills an element of an animated list from its data item. Called again with the same item when the
// list asks its visuals to refresh.
template <typename T>
class ILayoutElementInitiator {
public:
    virtual ~ILayoutElementInitiator() = default;
    virtual void Init(const T& initialArgument) = 0;

protected:
    ILayoutElementInitiator() = default;
    ILayoutElementInitiator(const ILayoutElementInitiator&) = default;
    ILayoutElementInitiator& operator=(const ILayoutElementInitiator&) = default;
};

} // namespace Utils::LayoutAnimator
