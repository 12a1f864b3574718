/*
 * Lays a list of replacement clips over another controller, whose state machine runs unchanged.
 * Originals are matched by pointer; the calls that take a name first find the original through
 * OriginalNamed. Every change ends in the SetOverride that takes a clip, which keeps at most one
 * pair per original and no null replacements.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller)
    : _controller(std::move(controller))
{
    // Tests the member because the parameter has been moved from. The other methods use
    // _controller without a check and rely on this one.
    if (!_controller) {
        throw std::invalid_argument("an animator override controller needs a controller to override");
    }
}

std::size_t AnimatorOverrideController::OverridesCount() const { return AnimationClips().size(); }

void AnimatorOverrideController::GetOverrides(std::vector<ClipPair>& overrides) const
{
    overrides.clear();
    for (auto& original : AnimationClips()) {
        const auto found = std::find_if(_overrides.begin(), _overrides.end(),
            [&](const ClipPair& pair) { return pair.first == original; });
        overrides.emplace_back(original, found != _overrides.end() ? found->second : nullptr);
    }
}

// Pairs are applied in order, so the last one for an original wins: (A, B) then (A, C) leaves C.
// Originals not mentioned keep their replacement.
void AnimatorOverrideController::ApplyOverrides(const std::vector<ClipPair>& overrides)
{
    for (const auto& [original, replacement] : overrides) {
        SetOverride(original, replacement);
    }
}

// When two clips share a name, the one used by the earlier state is found.
std::shared_ptr<AnimationClip> AnimatorOverrideController::OriginalNamed(std::string_view name) const
{
    for (auto& original : AnimationClips()) {
        if (original->Name() == name) {
            return original;
        }
    }
    return nullptr;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::operator[](std::string_view originalName) const
{
    const auto original = OriginalNamed(originalName);
    if (!original) {
        return nullptr;
    }
    const auto found = std::find_if(_overrides.begin(), _overrides.end(),
        [&](const ClipPair& pair) { return pair.first == original; });
    return found != _overrides.end() ? found->second : nullptr;
}

void AnimatorOverrideController::SetOverride(std::string_view originalName, std::shared_ptr<AnimationClip> replacement)
{
    if (auto original = OriginalNamed(originalName)) {
        SetOverride(original, std::move(replacement));
    }
}

void AnimatorOverrideController::SetOverride(const std::shared_ptr<AnimationClip>& original,
    std::shared_ptr<AnimationClip> replacement)
{
    if (!original) {
        return;
    }
    const auto clips = AnimationClips();
    if (std::find(clips.begin(), clips.end(), original) == clips.end()) {
        return;
    }
    // The old pair goes first, so replacing twice leaves no duplicate, and a null replacement just
    // restores the original.
    std::erase_if(_overrides, [&](const ClipPair& pair) { return pair.first == original; });
    if (replacement) {
        _overrides.emplace_back(original, std::move(replacement));
    }
}

const AnimatorController& AnimatorOverrideController::StateMachine() const { return _controller->StateMachine(); }

std::shared_ptr<AnimationClip> AnimatorOverrideController::ResolveClip(
    const std::shared_ptr<AnimationClip>& original) const
{
    for (const auto& [replaced, replacement] : _overrides) {
        if (replaced == original) {
            return replacement;
        }
    }
    // Without a replacement here the wrapped controller decides, so overrides can be stacked. The
    // outer one wins and its result is not looked up again: with A to B here and B to C inside, A
    // gives B.
    return _controller->ResolveClip(original);
}

} // namespace Engine
