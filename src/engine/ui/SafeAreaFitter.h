#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Keeps its rectangle inside the screen's safe area (clear of notches and rounded corners). It
// anchors itself to the safe area's share of the screen, so it works under a full-screen parent;
// switched off, it covers the whole parent again.
class SafeAreaFitter : public Behaviour {
public:
    SafeAreaFitter() = default;
    SafeAreaFitter(const SafeAreaFitter&) = default;

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void OnDisable() override;

    // Fits the rectangle now.
    void Apply();
};

} // namespace Engine
