/*
 * Opens the shop, settings and purchase popups by class, and builds and opens portal addresses.
 * Popups go through OpenIfAvailable, which asks the popup parent for the class name before the
 * manager opens the type. Portal pages go through PortalPageUrl, and the leaderboard ones get
 * their path from LeaderboardPath first. No state is kept here; the context or the portal address
 * comes in with each call.
 */
#include "screens/ScreenLinks.h"

#include "screens/PurchaseResultScreen.h"
#include "screens/SettingScreen.h"
#include "screens/ShopScreen.h"

#include "app/presentation/PresentationContext.h"
#include "engine/core/Debug.h"
#include "engine/services/Browser.h"
// The screens' handles need their targets' types where the screens are opened.
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "popups/PopupManager.h"
#include "services/PaymentManager.h"

#include <fmt/format.h>

namespace Screens {

namespace {

bool Unreserved(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

std::string PercentEncoded(std::string_view text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        if (Unreserved(c)) {
            encoded += c;
        } else {
            // The cast keeps bytes above 0x7F from being formatted as negative numbers where char
            // is signed. Each byte is encoded separately: "é" in UTF-8 becomes "%C3%A9", and a
            // slash becomes "%2F".
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::string LeaderboardPath(std::string_view deviceId)
{
    // The id "a/b" gives "/ternvale/user/a%2Fb", which stays a single path segment.
    return deviceId.empty() ? std::string(ScreenLinks::TopPagePath)
                            : std::string(ScreenLinks::UserPagePath) + PercentEncoded(deviceId);
}

// The popup of that class, opened; null (and a warning) when the game has none.
template <typename T>
T* OpenIfAvailable(Game::Presentation::PresentationContext& context, std::string_view name,
    const Corvane::PopupController::PopupArgs& args = {})
{
    // The name is what gets looked up and T is what gets opened, so callers must pass the name of
    // that same class.
    if (!ScreenLinks::IsAvailable(context, name)) {
        Engine::Debug::LogWarning(fmt::format("The game has no {0} to open", name));
        return nullptr;
    }
    return &context.PopupManager().Open<T>(args);
}

} // namespace

bool ScreenLinks::IsAvailable(Game::Presentation::PresentationContext& context, std::string_view name)
{
    const auto* parent = context.PopupManager().GetPopupParentBehaviour();
    return parent != nullptr && parent->FindPopupClass(name) != nullptr;
}

void ScreenLinks::OpenShop(Game::Presentation::PresentationContext& context)
{
    if (auto* shop = OpenIfAvailable<ShopScreen>(context, ShopScreenName)) {
        // The shop's OnOpenPopup binds handlers but fills in no contents, so both refreshes have
        // to follow the opening.
        shop->UpdateTopMenu();
        shop->UpdateSkinTab();
    }
}

void ScreenLinks::OpenSettings(Game::Presentation::PresentationContext& context)
{
    if (auto* settings = OpenIfAvailable<SettingScreen>(context, SettingScreenName)) {
        settings->Init();
    }
}

void ScreenLinks::ConnectPurchasePopups(Game::Presentation::PresentationContext& context)
{
    auto& payments = context.PaymentManager();
    // Both openers hold the context by reference, so it must outlive their use by the payment
    // manager.
    payments.SetPurchaseCompletePopupOpener([&context](const std::string& productId) {
        OpenIfAvailable<PurchaseCompleteScreen>(context, PurchaseCompleteScreenName, {productId});
    });
    payments.SetPurchaseFailedPopupOpener([&context](const std::string& productId) {
        OpenIfAvailable<PurchaseFailedScreen>(context, PurchaseFailedScreenName, {productId});
    });
}

std::string ScreenLinks::PortalPageUrl(std::string_view portalUrl, std::string_view path)
{
    // The path brings its own slash, so trailing ones are dropped here: a base ending in "//" and
    // "/en/eula" join with a single slash. An empty base returns the path alone.
    while (!portalUrl.empty() && portalUrl.back() == '/') {
        portalUrl.remove_suffix(1);
    }
    return std::string(portalUrl) + std::string(path);
}

bool ScreenLinks::OpenPortalPage(std::string_view portalUrl, std::string_view path)
{
    if (portalUrl.empty()) {
        Engine::Debug::LogWarning(
            fmt::format("No portal address is set (the portalUrl setting): {0} cannot be opened", path));
        return false;
    }
    return Engine::Browser::OpenURL(PortalPageUrl(portalUrl, path));
}

std::string ScreenLinks::LeaderboardUrl(std::string_view portalUrl, std::string_view deviceId)
{
    return PortalPageUrl(portalUrl, LeaderboardPath(deviceId));
}

bool ScreenLinks::OpenLeaderboard(std::string_view portalUrl, std::string_view deviceId)
{
    return OpenPortalPage(portalUrl, LeaderboardPath(deviceId));
}

} // namespace Screens
