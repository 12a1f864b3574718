#pragma once

#include "engine/anim/Playable.h"
#include "engine/anim/PlayableAsset.h"

#include <deque>
#include <memory>
#include <string>

namespace Engine {

// One clip on a track: when it plays on the timeline, and how its weight ramps in and out.
struct TimelineClip {
    std::shared_ptr<PlayableAsset> asset;
    double start = 0.0;
    double duration = 0.0;
    double easeInDuration = 0.0;
    double easeOutDuration = 0.0;
    std::string displayName;

    [[nodiscard]] double End() const noexcept { return start + duration; }
    // Whether the clip plays at `time` (both ends included).
    [[nodiscard]] bool Covers(double time) const noexcept { return time >= start && time <= End(); }
    // 0 outside the clip, 1 inside it, rising and falling linearly over the ease durations.
    [[nodiscard]] float EvaluateWeight(double time) const noexcept;
};

// A row of clips bound to one target. Custom tracks derive from it and give the mixer that turns their
// clips' weights into an effect on the bound object.
class TrackAsset {
public:
    explicit TrackAsset(std::string name = {});
    virtual ~TrackAsset() = default;
    TrackAsset(const TrackAsset&) = delete;
    TrackAsset& operator=(const TrackAsset&) = delete;

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }
    [[nodiscard]] bool Muted() const noexcept { return _muted; }
    void SetMuted(bool muted) noexcept { _muted = muted; }

    // Throws std::invalid_argument for a missing asset or a negative start or duration. The reference
    // stays valid for the track's life.
    TimelineClip& CreateClip(std::shared_ptr<PlayableAsset> asset, double start, double duration);
    [[nodiscard]] const std::deque<TimelineClip>& Clips() const noexcept { return _clips; }
    // The end of the last clip.
    [[nodiscard]] double End() const noexcept;

    // The behaviour of the mixer over this track's clips; null for a mixer that does nothing itself.
    [[nodiscard]] virtual std::unique_ptr<PlayableBehaviour> CreateTrackMixer() const { return nullptr; }

private:
    std::string _name;
    std::deque<TimelineClip> _clips;
    bool _muted = false;
};

} // namespace Engine
