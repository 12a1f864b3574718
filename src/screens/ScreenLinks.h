#pragma once

#include <string>
#include <string_view>

namespace Game::Presentation {
class PresentationContext;
}

namespace Screens {

// The ways from the main screen and the top menu to the screens of the shop and the settings, which are
// opened by their class names, and to the portal's leaderboard pages in the browser.
class ScreenLinks final {
public:
    static constexpr std::string_view ShopScreenName = "ShopScreen";
    static constexpr std::string_view SettingScreenName = "SettingScreen";
    static constexpr std::string_view UserPagePath = "/ternvale/user/";
    static constexpr std::string_view TopPagePath = "/ternvale/top";

    ScreenLinks() = delete;

    // Whether the scene's popup parent has a popup (or a template) of that class; false without a parent.
    [[nodiscard]] static bool IsAvailable(Game::Presentation::PresentationContext& context, std::string_view name);
    static void OpenShop(Game::Presentation::PresentationContext& context);
    static void OpenSettings(Game::Presentation::PresentationContext& context);

    // The player's page on the portal, or the top page for a player without a device id. The id is
    // percent-encoded where it holds more than letters, digits and "-._~", so that no id can lead to
    // another page of the portal; ordinary ids stay as they are.
    [[nodiscard]] static std::string LeaderboardUrl(std::string_view portalUrl, std::string_view deviceId);
    // Opens it in the browser; without a portal address there is nothing to open, and the log says so.
    static bool OpenLeaderboard(std::string_view portalUrl, std::string_view deviceId);
};

} // namespace Screens
