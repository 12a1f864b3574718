#pragma once

#include "engine/ui/SafeAreaFitter.h"

namespace Game::Behaviour::UI {

// Keeps a popup's content clear of notches and rounded corners; switched off, the content covers the
// whole screen again.
class UISafeArea final : public Engine::SafeAreaFitter {
public:
    UISafeArea() = default;
    UISafeArea(const UISafeArea&) = default;
};

} // namespace Game::Behaviour::UI
