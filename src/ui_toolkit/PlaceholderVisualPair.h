#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/LayoutElementParts.h"

namespace Utils::LayoutAnimator::Utils {

// One item of the unpooled list: its placeholder, its visual and the visual's handler.
template <typename TComponent>
struct PlaceholderVisualPair final {
    Engine::Ref<Engine::RectTransform> VirtualPlaceholder;
    Engine::Ref<TComponent> VisualComponent;
    HandlerRef VisualStateHandler;
};

} // namespace Utils::LayoutAnimator::Utils
