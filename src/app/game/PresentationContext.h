#pragma once

#include "app/ModuleContext.h"

class ZarezoraApplication;

namespace Corvane::Common {
class CommonApplication;
}

namespace Game::Presentation {

// The presentation managers and the two models, created on construction in a fixed order and never
// replaced.
class PresentationContext final : public Corvane::Common::ModuleContextOf<ZarezoraApplication> {
public:
    explicit PresentationContext(Corvane::Common::CommonApplication& application);
    ~PresentationContext() override;

    void Init() override {}
    // Called once the game scenes are loaded: starts the data start.
    void PostStartInitialization();
    void Dispose() override;

private:
    Corvane::Common::CommonApplication* _application;
};

} // namespace Game::Presentation
