/*
 * Polls the keyboard on every update and flips the music through AudioSwitches when M goes down
 * while no text input is active.
 */
#include "screens/MusicKeySwitch.h"

#include "screens/AudioSwitches.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace Screens {

void MusicKeySwitch::Update()
{
    const auto* input = GetWorld().FindService<Engine::Input>();
    if (input != nullptr && !input->TextInputActive() && input->GetKeyDown(Engine::KeyCode::M)) {
        AudioSwitches::ToggleMusic(Context());
    }
}

} // namespace Screens
