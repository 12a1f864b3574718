#pragma once

#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// Settings for a whole subtree: its alpha, whether its controls accept input, and whether it catches
// the pointer at all. Groups multiply down the hierarchy unless one ignores the groups above it.
class CanvasGroup final : public Behaviour {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    [[nodiscard]] float Alpha() const noexcept { return _alpha; }
    void SetAlpha(float alpha) noexcept { _alpha = alpha < 0.0F ? 0.0F : (alpha > 1.0F ? 1.0F : alpha); }
    [[nodiscard]] bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value) noexcept { _interactable = value; }
    [[nodiscard]] bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) noexcept { _blocksRaycasts = value; }
    [[nodiscard]] bool IgnoreParentGroups() const noexcept { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) noexcept { _ignoreParentGroups = value; }

    // What the enabled groups from `object` up to the root (or to a group that ignores its parents)
    // allow together.
    [[nodiscard]] static float GroupAlpha(const GameObject& object);
    [[nodiscard]] static bool GroupsAllowInteraction(const GameObject& object);
    [[nodiscard]] static bool GroupsBlockRaycasts(const GameObject& object);

private:
    float _alpha = 1.0F;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine
