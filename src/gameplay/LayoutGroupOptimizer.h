#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

// Holds an interface element's layout group and the rectangle it lays out, set in the scene, for code
// that needs to reach both from one place.
class LayoutGroupOptimizer final : public Engine::Behaviour {
public:
    // Scene set-up.
    Engine::Ref<Engine::LayoutGroup> MainLayoutGroup;
    Engine::Ref<Engine::RectTransform> MainRectTransform;
};
