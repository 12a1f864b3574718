/*
 * Reads and replaces clips through a linear search by the original clip's name, made afresh on
 * each access, with size() standing for "not found".
 */
#include "gameplay/AnimationClipOverrides.h"

#include "engine/anim/AnimationClip.h"

#include <utility>

AnimationClipOverrides::Entry& AnimationClipOverrides::Entry::operator=(
    std::shared_ptr<Engine::AnimationClip> replacement)
{
    if (const std::size_t index = _owner.IndexOf(_name); index < _owner.size()) {
        _owner.at(index).second = std::move(replacement);
    }
    return *this;
}

AnimationClipOverrides::Entry::operator std::shared_ptr<Engine::AnimationClip>() const
{
    // The const overload returns the clip; the other would build a new Entry and convert it here
    // again without end.
    return std::as_const(_owner)[_name];
}

std::shared_ptr<Engine::AnimationClip> AnimationClipOverrides::operator[](std::string_view name) const
{
    const std::size_t index = IndexOf(name);
    return index < size() ? at(index).second : nullptr;
}

std::size_t AnimationClipOverrides::IndexOf(std::string_view name) const noexcept
{
    for (std::size_t i = 0; i < size(); ++i) {
        const auto& original = at(i).first;
        // A pair with a null original is passed over.
        if (original && original->Name() == name) {
            return i;
        }
    }
    return size();
}
