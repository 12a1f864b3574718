#pragma once

#include "engine/anim/TrackAsset.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// A timeline: tracks of clips over time, played by a PlayableDirector. Shared; holds no play state.
class TimelineAsset final {
public:
    explicit TimelineAsset(std::string name = {}) : _name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const noexcept { return _name; }

    template <typename T, typename... Args>
    T& CreateTrack(Args&&... args)
    {
        auto track = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *track;
        _tracks.push_back(std::move(track));
        return added;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<TrackAsset>>& Tracks() const noexcept { return _tracks; }

    // Set explicitly, or the end of the last clip of any track.
    [[nodiscard]] double Duration() const noexcept;
    void SetDuration(double seconds) noexcept { _explicitDuration = seconds; }

private:
    std::string _name;
    std::vector<std::unique_ptr<TrackAsset>> _tracks;
    double _explicitDuration = -1.0;
};

} // namespace Engine
