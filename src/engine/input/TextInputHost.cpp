/*
 * Switches SDL's text input on and off behind the TextInputHost interface; the state belongs to
 * SDL, so separate hosts share it.
 */
#include "engine/input/TextInputHost.h"

#include <SDL.h>

namespace Engine {

namespace {

class SdlTextInputHost final : public TextInputHost {
public:
    void Start() override { SDL_StartTextInput(); }
    void Stop() override { SDL_StopTextInput(); }
    [[nodiscard]] bool IsActive() const override { return SDL_IsTextInputActive() == SDL_TRUE; }
};

} // namespace

std::unique_ptr<TextInputHost> MakeSdlTextInputHost() { return std::make_unique<SdlTextInputHost>(); }

} // namespace Engine
