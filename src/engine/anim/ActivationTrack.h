#pragma once

#include "engine/anim/PlayableAsset.h"
#include "engine/anim/TrackAsset.h"

namespace Engine {

// A clip of an activation track: it carries only its time range.
class ActivationPlayableAsset final : public PlayableAsset {
public:
    [[nodiscard]] std::unique_ptr<PlayableBehaviour> CreatePlayable() const override { return nullptr; }
};

// What an activation track leaves its object as when the timeline stops.
enum class PostPlaybackState { Active, Inactive, Revert, LeaveAsIs };

// Keeps the bound game object active exactly while one of its clips plays.
class ActivationTrack final : public TrackAsset {
public:
    using TrackAsset::TrackAsset;

    // Adds a clip over `start`..`start + duration`.
    TimelineClip& CreateActiveClip(double start, double duration);

    [[nodiscard]] PostPlaybackState GetPostPlaybackState() const noexcept { return _postPlayback; }
    void SetPostPlaybackState(PostPlaybackState state) noexcept { _postPlayback = state; }

    [[nodiscard]] std::unique_ptr<PlayableBehaviour> CreateTrackMixer() const override;

private:
    PostPlaybackState _postPlayback = PostPlaybackState::LeaveAsIs;
};

} // namespace Engine
