#pragma once

#include "portal/LeaderboardStore.h"

#include <string>
#include <string_view>
#include <vector>

// The portal's HTML: whole documents in the game's colours and font, one style sheet for all. Every
// text that came from a player is escaped here.
namespace Portal::PortalPages {

inline constexpr std::string_view StyleSheetPath = "/ternvale/assets/portal.css";
inline constexpr std::string_view RegularFontPath = "/ternvale/assets/DejaVuSans.ttf";
inline constexpr std::string_view BoldFontPath = "/ternvale/assets/DejaVuSans-Bold.ttf";
// How many players the player's own page shows on each side of them.
inline constexpr int Neighbours = 3;

[[nodiscard]] std::string Top(const std::vector<BoardEntry>& entries, std::int64_t players);
[[nodiscard]] std::string User(const PlayerStanding& standing, std::int64_t players);
[[nodiscard]] std::string UnknownPlayer();
[[nodiscard]] std::string Eula();
[[nodiscard]] std::string Privacy();
[[nodiscard]] std::string NotFound();
[[nodiscard]] std::string Unavailable();
[[nodiscard]] std::string_view StyleSheet();

} // namespace Portal::PortalPages
