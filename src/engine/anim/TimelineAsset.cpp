/*
 * Works out a timeline's length: an explicit value of at least 0 wins, otherwise the latest track
 * end.
 */
#include "engine/anim/TimelineAsset.h"

#include <algorithm>

namespace Engine {

double TimelineAsset::Duration() const noexcept
{
    if (_explicitDuration >= 0.0) {
        return _explicitDuration;
    }
    double end = 0.0;
    for (const auto& track : _tracks) {
        end = std::max(end, track->End());
    }
    return end;
}

} // namespace Engine
