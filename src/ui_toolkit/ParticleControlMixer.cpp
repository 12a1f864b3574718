#include "ui_toolkit/ParticleControlMixer.h"

#include "engine/anim/ParticleSystem.h"
#include "ui_toolkit/ParticleControlBehaviour.h"

namespace Utils::PlayableExtensions {

void ParticleControlMixer::ProcessFrame(Engine::Playable& playable, const Engine::FrameData& /*info*/,
    Engine::Object* playerData)
{
    auto* system = dynamic_cast<Engine::ParticleSystem*>(playerData);
    if (system == nullptr) {
        return;
    }
    // The timeline decides when it plays; it must not start on its own or show a prewarmed cycle.
    system->main.playOnAwake = false;
    system->main.prewarm = false;
    bool enable = LeaveActive;
    for (std::size_t i = 0; i < playable.GetInputCount(); ++i) {
        if (playable.GetInputWeight(i) < 0.5F) {
            continue;
        }
        if (const auto* clip = playable.GetInput(i).GetBehaviour<ParticleControlBehaviour>()) {
            enable = clip->EnableParticleSystem;
            break;
        }
    }
    if (enable && !system->IsPlaying()) {
        system->Play(true);
    } else if (!enable && system->IsPlaying()) {
        system->Stop(true);
    }
}

} // namespace Utils::PlayableExtensions
