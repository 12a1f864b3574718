#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"
#include "engine/core/Ref.h"

namespace Engine {
class CanvasGroup;
}

// The runner's on-screen controls are there for a run: they fade in while a level runs with no screen
// over it, and out when the level ends or a screen opens, so the main and result screens show no arrows
// that would only move a hidden runner. Only their look changes; the controls themselves keep working.
class RunControlsVisibility final : public Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext> {
public:
    // A fade takes a sixth of a second, on the real clock: a paused run keeps its controls in view.
    static constexpr float FadePerSecond = 6.0F;

    // Scene set-up: the group over the controls' pictures.
    Engine::Ref<Engine::CanvasGroup> Group;

    RunControlsVisibility() = default;
    // Out of line: the handle's type is complete only there.
    RunControlsVisibility(const RunControlsVisibility& other);

    // Whether the controls should be in view now.
    [[nodiscard]] bool Wanted() const;

    // Hidden from the start: the game opens on the main screen.
    void Start() override;
    void LateUpdate() override;
};
