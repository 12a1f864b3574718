#pragma once

#include "app/CorvaneBehavior.h"
#include "app/presentation/PresentationContext.h"

#include <string>
#include <string_view>

namespace Game::Behaviour {

// A developer's way to look at the service stand-ins, only in development mode: F6 shows a test
// interstitial and F7 a rewarded video, straight through the local ad network (the ad manager leaves the
// network alone in development mode); F8 asks the store to buy the smallest coin pack through the payment
// manager, so a confirmed purchase is credited as any other. The "developerPanel" setting ("interstitial",
// "video", "store" or "store:<product id>") opens one of them as soon as it can, for screenshots.
class ServicesDeveloperTools final : public Corvane::Common::CorvaneBehavior<Game::Presentation::PresentationContext> {
public:
    static constexpr std::string_view DefaultProduct = "coin_01";

    ServicesDeveloperTools() = default;
    ServicesDeveloperTools(const ServicesDeveloperTools&) = default;

    void Start() override;
    void Update() override;

    // Opens the panel; false while it cannot be opened yet (the advertisement is still loading, the store
    // has not started), so that the caller tries again.
    bool Open(std::string_view panel);

private:
    std::string _waiting;
};

} // namespace Game::Behaviour
