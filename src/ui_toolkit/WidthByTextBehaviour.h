#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Utils {

// Keeps its rectangle as wide as its label's text (plus one unit, so an empty label keeps a sliver),
// for badges and bubbles that hug their text.
class WidthByTextBehaviour final : public Engine::Behaviour {
public:
    WidthByTextBehaviour() = default;
    WidthByTextBehaviour(const WidthByTextBehaviour&) = default;

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Text> _text;
};

} // namespace Utils
