#pragma once

namespace Game::Presentation::Managers {
class MusicManager;
class SoundManager;
} // namespace Game::Presentation::Managers

namespace Game::Behaviour {

// The part of the presentation context that the music and sound components reach: the managers they
// attach to. The presentation context implements it and publishes itself in the components' context
// slot, as for every CorvaneBehavior.
class IAudioContext {
public:
    [[nodiscard]] virtual Presentation::Managers::MusicManager& GetMusicManager() = 0;
    [[nodiscard]] virtual Presentation::Managers::SoundManager& GetSoundManager() = 0;

protected:
    IAudioContext() = default;
    IAudioContext(const IAudioContext&) = default;
    IAudioContext& operator=(const IAudioContext&) = default;
    ~IAudioContext() = default;
};

} // namespace Game::Behaviour
