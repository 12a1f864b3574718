#pragma once

#include <string>
#include <string_view>

namespace Game::Presentation {
class PresentationContext;
}

namespace Screens {

// The ways to the screens of the shop and the settings (from the main screen and the top menu) and to the
// purchase popups (from the payment manager), and to the portal's leaderboard pages in the browser. A
// scene without the screen's template cannot open it: that is logged, and nothing else happens.
class ScreenLinks final {
public:
    static constexpr std::string_view ShopScreenName = "ShopScreen";
    static constexpr std::string_view SettingScreenName = "SettingScreen";
    static constexpr std::string_view PurchaseCompleteScreenName = "PurchaseCompleteScreen";
    static constexpr std::string_view PurchaseFailedScreenName = "PurchaseFailedScreen";
    static constexpr std::string_view UserPagePath = "/ternvale/user/";
    static constexpr std::string_view TopPagePath = "/ternvale/top";

    ScreenLinks() = delete;

    // Whether the scene's popup parent has a popup (or a template) of that class; false without a parent.
    [[nodiscard]] static bool IsAvailable(Game::Presentation::PresentationContext& context, std::string_view name);
    static void OpenShop(Game::Presentation::PresentationContext& context);
    static void OpenSettings(Game::Presentation::PresentationContext& context);
    // Makes the payment manager open the purchase popups with the product id.
    static void ConnectPurchasePopups(Game::Presentation::PresentationContext& context);

    // The portal's page at `path` (which brings its own slash).
    [[nodiscard]] static std::string PortalPageUrl(std::string_view portalUrl, std::string_view path);
    // Opens it in the browser; without a portal address there is nothing to open, and the log says so.
    static bool OpenPortalPage(std::string_view portalUrl, std::string_view path);

    // The player's page on the portal, or the top page for a player without a device id. The id is
    // percent-encoded where it holds more than letters, digits and "-._~", so that no id can lead to
    // another page of the portal; ordinary ids stay as they are.
    [[nodiscard]] static std::string LeaderboardUrl(std::string_view portalUrl, std::string_view deviceId);
    // Opens it in the browser; without a portal address there is nothing to open, and the log says so.
    static bool OpenLeaderboard(std::string_view portalUrl, std::string_view deviceId);
};

} // namespace Screens
