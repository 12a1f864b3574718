/*
 * Moves the group's alpha towards 1 or 0 each frame, depending on what Wanted answers at that
 * moment.
 */
#include "gameplay/RunControlsVisibility.h"

#include "gameplay/GameManager.h"

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "popups/PopupManager.h"

RunControlsVisibility::RunControlsVisibility(const RunControlsVisibility& other) = default;

bool RunControlsVisibility::Wanted() const
{
    auto& context = Context();
    if (!context.GameManager().IsRunning()) {
        return false;
    }
    auto& popups = context.PopupManager();
    // Without a popup parent no screen counts as open, and the visibility question is not asked.
    return popups.GetPopupParentBehaviour() == nullptr || !popups.IsAnyVisibleInstance();
}

void RunControlsVisibility::Start()
{
    if (Engine::CanvasGroup* group = Group.Get()) {
        group->SetAlpha(Wanted() ? 1.0F : 0.0F);
    }
}

void RunControlsVisibility::LateUpdate()
{
    Engine::CanvasGroup* group = Group.Get();
    if (group == nullptr) {
        return;
    }
    const float target = Wanted() ? 1.0F : 0.0F;
    // At 60 frames a second the step is 6 / 60 = 0.1, so a full fade takes ten frames.
    group->SetAlpha(
        Engine::Mathf::MoveTowards(group->Alpha(), target, FadePerSecond * GetWorld().GetTime().UnscaledDeltaTime()));
}
