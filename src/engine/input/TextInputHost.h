#pragma once

#include <memory>

namespace Engine {

// Where text input is switched on and off: SDL (which also shows a phone's on-screen keyboard), or a
// test's recorder.
class TextInputHost {
public:
    virtual ~TextInputHost() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;
};

[[nodiscard]] std::unique_ptr<TextInputHost> MakeSdlTextInputHost();

} // namespace Engine
