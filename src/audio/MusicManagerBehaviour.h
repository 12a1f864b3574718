#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"
#include "definitions/MusicPlaylistDefinition.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Game::Behaviour {

// Plays the music playlist: the clips of each track one after another, the tracks in turn, round and
// round. Losing focus or pausing the application mutes it until it comes back. Deactivating the object
// (the music manager does it when music is off, as the player's switch and the M key say) stops it.
//
// A playlist that names no clip at all cannot play: instead of searching it for ever, the component says
// so once in the log and stays silent.
class MusicManagerBehaviour final : public Corvane::Common::CorvaneBehavior<Presentation::PresentationContext> {
public:
    // Scene set-up.
    std::vector<std::shared_ptr<Engine::AudioClip>> AudioClips;
    std::vector<Definitions::Game::MusicPlaylistDefinition> MusicDefinitions;

    void PlayNext();
    void PrepareNextTrack();
    void SetActive(bool value);

    [[nodiscard]] Engine::AudioSource* AudioSource() const noexcept { return _audioSource.Get(); }
    [[nodiscard]] std::int32_t TrackId() const noexcept { return _trackId; }
    [[nodiscard]] std::int32_t ClipId() const noexcept { return _clipId; }

    void Start() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void AdvanceTrack() noexcept;
    // Logs once; every frame asks again, so the reason is only turned into a line the first time.
    void ReportUnplayable(std::string_view reason);

    Engine::Ref<Engine::AudioSource> _audioSource;
    std::int32_t _trackId = 0;
    std::int32_t _clipId = -1;
    bool _unplayable = false;
};

} // namespace Game::Behaviour
