#pragma once

#include "engine/anim/RuntimeAnimatorController.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class AnimationClip;

// Runs another controller's state machine with some of its clips replaced, as skins swap a character's
// walk and jump. A replacement is looked up where the state machine names its original clip.
class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    using ClipPair = std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>;

    // Throws std::invalid_argument without a controller.
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller);

    [[nodiscard]] const std::shared_ptr<RuntimeAnimatorController>& RuntimeController() const noexcept
    {
        return _controller;
    }

    // One per original clip of the state machine.
    [[nodiscard]] std::size_t OverridesCount() const;
    // Fills `overrides` with (original, replacement) per original clip, in the order of the states; the
    // replacement is null where the original plays.
    void GetOverrides(std::vector<ClipPair>& overrides) const;
    // Sets the replacement of each original named in `overrides` (null goes back to the original). Pairs
    // whose original is no clip of the state machine are ignored.
    void ApplyOverrides(const std::vector<ClipPair>& overrides);

    // By the original clip's name: the replacement, null when there is none or no original has the name.
    [[nodiscard]] std::shared_ptr<AnimationClip> operator[](std::string_view originalName) const;
    // Replaces the original clip named `originalName`; nothing happens when no original has that name.
    void SetOverride(std::string_view originalName, std::shared_ptr<AnimationClip> replacement);
    void SetOverride(const std::shared_ptr<AnimationClip>& original, std::shared_ptr<AnimationClip> replacement);

    [[nodiscard]] const AnimatorController& StateMachine() const override;
    [[nodiscard]] std::shared_ptr<AnimationClip> ResolveClip(
        const std::shared_ptr<AnimationClip>& original) const override;

private:
    [[nodiscard]] std::shared_ptr<AnimationClip> OriginalNamed(std::string_view name) const;

    std::shared_ptr<RuntimeAnimatorController> _controller;
    std::vector<ClipPair> _overrides; // only originals that are replaced
};

} // namespace Engine
