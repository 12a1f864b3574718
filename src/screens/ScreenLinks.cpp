#include "screens/ScreenLinks.h"

#include "app/presentation/PresentationContext.h"
#include "engine/core/Debug.h"
#include "engine/services/Browser.h"
#include "popups/PopupManager.h"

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
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

void OpenByName(Game::Presentation::PresentationContext& context, std::string_view name)
{
    if (!ScreenLinks::IsAvailable(context, name)) {
        Engine::Debug::LogWarning(fmt::format("The game has no {0} to open", name));
        return;
    }
    context.PopupManager().Open(name);
}

} // namespace

bool ScreenLinks::IsAvailable(Game::Presentation::PresentationContext& context, std::string_view name)
{
    const auto* parent = context.PopupManager().GetPopupParentBehaviour();
    return parent != nullptr && parent->FindPopupClass(name) != nullptr;
}

void ScreenLinks::OpenShop(Game::Presentation::PresentationContext& context) { OpenByName(context, ShopScreenName); }

void ScreenLinks::OpenSettings(Game::Presentation::PresentationContext& context)
{
    OpenByName(context, SettingScreenName);
}

std::string ScreenLinks::LeaderboardUrl(std::string_view portalUrl, std::string_view deviceId)
{
    // The paths bring their own slash.
    while (!portalUrl.empty() && portalUrl.back() == '/') {
        portalUrl.remove_suffix(1);
    }
    if (deviceId.empty()) {
        return std::string(portalUrl) + std::string(TopPagePath);
    }
    return std::string(portalUrl) + std::string(UserPagePath) + PercentEncoded(deviceId);
}

bool ScreenLinks::OpenLeaderboard(std::string_view portalUrl, std::string_view deviceId)
{
    if (portalUrl.empty()) {
        Engine::Debug::LogWarning("No portal address is set (the portalUrl setting): the leaderboard cannot be opened");
        return false;
    }
    return Engine::Browser::OpenURL(LeaderboardUrl(portalUrl, deviceId));
}

} // namespace Screens
