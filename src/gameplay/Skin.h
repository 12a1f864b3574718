#pragma once

#include <memory>

namespace Engine {
class AnimationClip;
}

namespace Game {

// The runner's look in one skin: the clips that replace the walk and the jump.
struct Skin {
    std::shared_ptr<Engine::AnimationClip> walk;
    std::shared_ptr<Engine::AnimationClip> jump;
};

} // namespace Game
