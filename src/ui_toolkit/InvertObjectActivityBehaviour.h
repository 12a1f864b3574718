#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Utils {

// Shows its objects exactly while it is itself hidden: a placeholder that gives way to the real
// content.
class InvertObjectActivityBehaviour final : public Engine::Behaviour {
public:
    InvertObjectActivityBehaviour() = default;
    InvertObjectActivityBehaviour(const InvertObjectActivityBehaviour&) = default;

    std::vector<Engine::Ref<Engine::GameObject>> InvertObjects;

    void OnEnable() override { SetAll(false); }
    void OnDisable() override { SetAll(true); }

private:
    void SetAll(bool active);
};

} // namespace Utils
