#pragma once

#include <memory>

namespace Engine {
class AnimationClip;
}

namespace Game {

// The runner's look in one skin: the clips that replace the walk, the jump and the death. Without a death
// clip of its own the skin dies in the controller's death clip.
struct Skin {
    std::shared_ptr<Engine::AnimationClip> walk;
    std::shared_ptr<Engine::AnimationClip> jump;
    std::shared_ptr<Engine::AnimationClip> die;
};

} // namespace Game
