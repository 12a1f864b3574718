#include "audio/MusicManagerBehaviour.h"

#include "audio/MusicManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "logging/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace Game::Behaviour {

using Corvane::Libraries::Logging::Log;

namespace {
constexpr const char* Tag = "MusicManagerBehaviour";
}

void MusicManagerBehaviour::Start()
{
    // Registering may switch this object off at once (music starts disabled); the source is still set up.
    Context().MusicManager().RegisterBehaviour(*this);
    Engine::AudioSource* source = GetGameObject().GetComponent<Engine::AudioSource>();
    if (source == nullptr) {
        source = &GetGameObject().AddComponent<Engine::AudioSource>();
    }
    source->SetLoop(false);
    _audioSource = source;
}

void MusicManagerBehaviour::OnApplicationFocus(bool hasFocus)
{
    if (Engine::AudioSource* source = _audioSource.Get()) {
        source->SetMute(!hasFocus);
    }
}

void MusicManagerBehaviour::OnApplicationPause(bool paused)
{
    if (Engine::AudioSource* source = _audioSource.Get()) {
        source->SetMute(paused);
    }
}

void MusicManagerBehaviour::LateUpdate()
{
    Engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) {
        return;
    }
    if (!source->IsPlaying()) {
        PlayNext();
    }
}

void MusicManagerBehaviour::AdvanceTrack() noexcept
{
    ++_trackId;
    if (_trackId >= static_cast<std::int32_t>(MusicDefinitions.size())) {
        _trackId = 0;
    }
    _clipId = -1;
}

void MusicManagerBehaviour::ReportUnplayable(std::string_view reason)
{
    if (!_unplayable) {
        _unplayable = true;
        Log::Error(std::string(reason) + "; the music stays silent", Tag);
    }
}

void MusicManagerBehaviour::PlayNext()
{
    // Walking the playlist is a loop rather than PlayNext and PrepareNextTrack calling each other: a
    // playlist in which no track names a clip would otherwise recurse without end. One pass over every
    // track (plus the rest of the current one) either finds a clip name or proves there is none.
    if (MusicDefinitions.empty()) {
        ReportUnplayable("The music playlist has no tracks");
        return;
    }
    Engine::AudioSource* source = _audioSource.Get();
    for (std::size_t pass = 0; pass <= MusicDefinitions.size(); ++pass) {
        if (_trackId < 0 || _trackId >= static_cast<std::int32_t>(MusicDefinitions.size())) {
            _trackId = 0;
        }
        const std::vector<std::string>& names = MusicDefinitions[static_cast<std::size_t>(_trackId)].SoundList;
        ++_clipId;
        if (_clipId >= static_cast<std::int32_t>(names.size())) {
            AdvanceTrack();
            continue;
        }
        const std::string& name = names[static_cast<std::size_t>(_clipId)];
        const auto found = std::find_if(AudioClips.begin(), AudioClips.end(),
            [&](const std::shared_ptr<Engine::AudioClip>& clip) { return clip && clip->Name() == name; });
        std::shared_ptr<Engine::AudioClip> clip = found != AudioClips.end() ? *found : nullptr;
        if (!clip) {
            // The source is left without a clip, so the next frame moves on to the next name.
            // Every frame while no clip of the playlist is there: put together without the heap.
            fmt::memory_buffer line;
            fmt::format_to(std::back_inserter(line), "Audio clip: {} does not exists in the music track list", name);
            Log::Warning(std::string_view(line.data(), line.size()), Tag);
        }
        if (source != nullptr) {
            source->SetClip(std::move(clip));
            source->Play();
        }
        return;
    }
    ReportUnplayable("No track of the music playlist names a clip");
}

void MusicManagerBehaviour::PrepareNextTrack()
{
    AdvanceTrack();
    PlayNext();
}

void MusicManagerBehaviour::SetActive(bool value) { GetGameObject().SetActive(value); }

} // namespace Game::Behaviour
