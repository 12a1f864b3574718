#pragma once

#include "gameplay/AnimationClipOverrides.h"
#include "gameplay/Skin.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class AnimatorOverrideController;
} // namespace Engine

// Dresses the runner in a skin by replacing the walk, jump and death clips of its animator: a runner
// that ran in a shop skin must not fall in the default one. Entry i of Skins belongs to the player
// model's skin index i; entry 0 is the animator's own clips.
class SwapSkin final : public Engine::Behaviour {
public:
    static constexpr std::string_view WalkClipName = "PlayerWalkAnimation";
    static constexpr std::string_view JumpClipName = "PlayerJumpAnimation";
    static constexpr std::string_view DieClipName = "PlayerDieAnimation";

    // Scene set-up.
    std::vector<Game::Skin> Skins;

    SwapSkin() = default;
    SwapSkin(const SwapSkin& other);

    // Nothing for the current index, a negative one or one past the skins.
    void SwapSkinToIndex(std::int32_t index);

    [[nodiscard]] std::int32_t SkinIndex() const noexcept { return skinIndex; }
    [[nodiscard]] const Engine::AnimatorOverrideController* OverrideController() const noexcept
    {
        return animatorOverrideController.get();
    }

    // The override controller is made when the component wakes, not before its first frame: the runner
    // hides itself before its first frame, and the first level dresses it before showing it again.
    void Awake() override;

private:
    void InstallOverrides();

    Engine::Ref<Engine::Animator> animator;
    std::shared_ptr<Engine::AnimatorOverrideController> animatorOverrideController;
    std::int32_t skinIndex = 0;
    std::optional<AnimationClipOverrides> clipOverrides;
};
