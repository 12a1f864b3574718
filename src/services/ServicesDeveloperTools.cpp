/*
 * Keeps at most one request, in _waiting, which the setting fills at the start and a key press
 * fills later. Update hands it to Open on every run until Open returns true, so true means
 * "finished with", not "shown". Advertisements go to the local ad network, purchases to the
 * payments wrapper.
 */
#include "services/ServicesDeveloperTools.h"

#include "services/PaymentManager.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/Settings.h"

namespace Game::Behaviour {

void ServicesDeveloperTools::Start()
{
    const auto* settings = GetWorld().FindService<Engine::Settings>();
    if (settings == nullptr || !settings->Development) {
        SetEnabled(false);
        return;
    }
    _waiting = settings->DeveloperPanel;
}

void ServicesDeveloperTools::Update()
{
    // One key counts per frame, F6 before F7 before F8, and it replaces a request that is still
    // waiting.
    if (const Engine::Input* input = GetWorld().FindService<Engine::Input>()) {
        if (input->GetKeyDown(Engine::KeyCode::F6)) {
            _waiting = "interstitial";
        } else if (input->GetKeyDown(Engine::KeyCode::F7)) {
            _waiting = "video";
        } else if (input->GetKeyDown(Engine::KeyCode::F8)) {
            _waiting = "store";
        }
    }
    // Open receives a view into _waiting, so the string is cleared only after the call has
    // returned.
    if (!_waiting.empty() && Open(_waiting)) {
        _waiting.clear();
    }
}

bool ServicesDeveloperTools::Open(std::string_view panel)
{
    auto* network = GetWorld().FindService<Engine::LocalAdNetwork>();
    if (panel == "interstitial" || panel == "video") {
        if (network == nullptr || !network->Initialized()) {
            return false;
        }
        // Another advertisement is on screen: the request is dropped rather than queued behind it.
        if (network->Showing() != Engine::LocalAdNetwork::Show::None) {
            return true;
        }
        if (panel == "video") {
            if (!network->IsRewardedVideoAvailable()) {
                return false;
            }
            network->ShowRewardedVideo("DefaultRewardedVideo");
            return true;
        }
        if (!network->IsInterstitialReady()) {
            // Asks for the load and gives up for now; a later Update shows the advertisement once
            // it is ready.
            network->LoadInterstitial();
            return false;
        }
        network->ShowInterstitial("DeveloperInterstitial");
        return true;
    }
    if (panel == "store" || panel.starts_with("store:")) {
        auto& payments = Context().PaymentManager().Payments();
        if (!payments.IsInitialized()) {
            return false;
        }
        // The prefix "store:" is six characters long, so "store:coin_03" gives "coin_03", while
        // plain "store" gives "coin_01".
        const std::string product = panel == "store" ? std::string(DefaultProduct) : std::string(panel.substr(6));
        (void)payments.Buy(product);
        // The result of Buy is not looked at, so a purchase that could not start is not tried
        // again on the next frame.
        return true;
    }
    Engine::Debug::LogWarning(
        "The developer panel \"" + std::string(panel) + "\" is none of interstitial, video, store, store:<product id>");
    // Counts as finished, so a misspelt name is warned about once and not on every frame.
    return true;
}

} // namespace Game::Behaviour
