#pragma once

#include "engine/anim/AnimatorOverrideController.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class AnimationClip;
}

// The (original clip, replacement clip) pairs of an override controller, addressed by the original
// clip's name, so that a skin can say "the walk is this clip" without knowing the controller's clip
// objects. Only the first pair with a given name counts; a name that no pair has changes nothing.
class AnimationClipOverrides final : public std::vector<Engine::AnimatorOverrideController::ClipPair> {
public:
    using ClipPair = Engine::AnimatorOverrideController::ClipPair;

    // What `overrides["Name"] = clip` writes through.
    class Entry final {
    public:
        Entry& operator=(std::shared_ptr<Engine::AnimationClip> replacement);
        // The replacement clip, null when there is none or no pair has the name.
        [[nodiscard]] operator std::shared_ptr<Engine::AnimationClip>() const; // NOLINT(google-explicit-constructor)

    private:
        friend class AnimationClipOverrides;
        Entry(AnimationClipOverrides& owner, std::string_view name) noexcept : _owner(owner), _name(name) {}

        AnimationClipOverrides& _owner;
        std::string_view _name;
    };

    explicit AnimationClipOverrides(std::size_t capacity) { reserve(capacity); }

    [[nodiscard]] Entry operator[](std::string_view name) { return Entry(*this, name); }
    [[nodiscard]] std::shared_ptr<Engine::AnimationClip> operator[](std::string_view name) const;

private:
    // The index of the first pair whose original is named `name`; size() when none is.
    [[nodiscard]] std::size_t IndexOf(std::string_view name) const noexcept;
};
