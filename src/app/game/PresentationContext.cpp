#include "app/game/PresentationContext.h"

#include "app/CommonApplication.h"

namespace Game::Presentation {

PresentationContext::PresentationContext(Corvane::Common::CommonApplication& application) : _application(&application) {}

PresentationContext::~PresentationContext() = default;

void PresentationContext::PostStartInitialization() {}

void PresentationContext::Dispose() {}

} // namespace Game::Presentation
