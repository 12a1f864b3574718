#pragma once

#include "engine/anim/PlayableAsset.h"
#include "engine/anim/TrackAsset.h"

#include <memory>
#include <string>

namespace Engine {

class AnimationClip;

// A timeline clip that plays an animation clip, from its start when the timeline clip starts.
class AnimationPlayableAsset final : public PlayableAsset {
public:
    explicit AnimationPlayableAsset(std::shared_ptr<AnimationClip> clip);

    [[nodiscard]] const std::shared_ptr<AnimationClip>& Clip() const noexcept { return _clip; }
    [[nodiscard]] std::unique_ptr<PlayableBehaviour> CreatePlayable() const override;
    [[nodiscard]] double Duration() const override;

private:
    std::shared_ptr<AnimationClip> _clip;
};

// The behaviour of one animation clip on a track: the clip the mixer samples.
class AnimationClipPlayable final : public PlayableBehaviour {
public:
    explicit AnimationClipPlayable(std::shared_ptr<AnimationClip> clip) : _clip(std::move(clip)) {}
    [[nodiscard]] const std::shared_ptr<AnimationClip>& Clip() const noexcept { return _clip; }

private:
    std::shared_ptr<AnimationClip> _clip;
};

// Animates the object it is bound to (a game object, or the object of a bound component) with its clips,
// blended by their weights over what the object had.
class AnimationTrack final : public TrackAsset {
public:
    using TrackAsset::TrackAsset;

    // Adds a clip playing `clip` from `start` for the clip's own length.
    TimelineClip& CreateClip(std::shared_ptr<AnimationClip> clip, double start);
    using TrackAsset::CreateClip;

    [[nodiscard]] std::unique_ptr<PlayableBehaviour> CreateTrackMixer() const override;
};

} // namespace Engine
