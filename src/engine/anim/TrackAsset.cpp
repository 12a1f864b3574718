/*
 * Works out how strongly a clip counts at a given time, and adds clips to a track after checking
 * their asset and times.
 */
#include "engine/anim/TrackAsset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

float TimelineClip::EvaluateWeight(double time) const noexcept
{
    if (!Covers(time)) {
        return 0.0F;
    }
    // The lower ramp wins: for a clip from 2 to 6 that eases in over 1 and out over 2, time 2.5
    // gives 0.5 and so does time 5.
    double weight = 1.0;
    if (easeInDuration > 0.0) {
        weight = std::min(weight, (time - start) / easeInDuration);
    }
    if (easeOutDuration > 0.0) {
        weight = std::min(weight, (End() - time) / easeOutDuration);
    }
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

TrackAsset::TrackAsset(std::string name) : _name(std::move(name)) {}

TimelineClip& TrackAsset::CreateClip(std::shared_ptr<PlayableAsset> asset, double start, double duration)
{
    if (!asset) {
        throw std::invalid_argument("a timeline clip on the track " + _name + " needs an asset");
    }
    // The negated comparisons also reject NaN, which would pass a test such as start < 0.0.
    if (!(start >= 0.0) || !(duration >= 0.0) || !std::isfinite(start + duration)) {
        throw std::invalid_argument(
            "a timeline clip on the track " + _name + " needs a start and duration of at least 0");
    }
    _clips.push_back(TimelineClip{std::move(asset), start, duration, 0.0, 0.0, {}});
    return _clips.back();
}

double TrackAsset::End() const noexcept
{
    double end = 0.0;
    for (const TimelineClip& clip : _clips) {
        end = std::max(end, clip.End());
    }
    return end;
}

} // namespace Engine
