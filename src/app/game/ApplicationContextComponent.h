/*
 * Fixes the generic application component's template argument to ZarezoraApplication and adds no
 * state or behaviour of its own.
 */
#pragma once

#include "app/ApplicationComponent.h"
#include "app/game/ZarezoraApplication.h"

namespace Corvane::Common {

class ApplicationContextComponent final : public Plugins::Corvane::Common::ApplicationComponent<ZarezoraApplication> {
public:
    ApplicationContextComponent() = default;
    ApplicationContextComponent(const ApplicationContextComponent&) = default;
};

} // namespace Corvane::Common
