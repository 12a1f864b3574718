#pragma once

#include "engine/anim/Playable.h"

#include <memory>

namespace Engine {

// What a timeline clip plays: it makes the behaviour of the clip each time a timeline starts playing.
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;
    // Null for a clip that only carries a weight for its track's mixer.
    [[nodiscard]] virtual std::unique_ptr<PlayableBehaviour> CreatePlayable() const = 0;
    // The natural length of what the asset plays, 0 when it has none.
    [[nodiscard]] virtual double Duration() const { return 0.0; }

protected:
    PlayableAsset() = default;
    PlayableAsset(const PlayableAsset&) = default;
    PlayableAsset& operator=(const PlayableAsset&) = default;
};

} // namespace Engine
