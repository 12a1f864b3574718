#pragma once

#include "app/CommonApplication.h"
#include "app/game/AppConfig.h"

#include <memory>

namespace ApplicationNamespace {
class AppStateManager;
}

// The game's application root: it creates the configuration and the three module contexts, in the
// order game model, main, presentation, and starts the scene flow.
class ZarezoraApplication final : public Corvane::Common::CommonApplication {
public:
    explicit ZarezoraApplication(Engine::World& world);
    ~ZarezoraApplication() override;

    // Loads "GameRestarter" in single mode; the application object survives because its object persists.
    void Restart();

    [[nodiscard]] const ApplicationNamespace::AppConfig& AppConfig() const { return *_appConfig; }

private:
    void Init();

    std::unique_ptr<ApplicationNamespace::AppConfig> _appConfig;
    // Kept only so that it lives as long as the callbacks it registered.
    std::unique_ptr<ApplicationNamespace::AppStateManager> _appStateManager;
};
