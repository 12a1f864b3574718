#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Utils {

class StringExtensions final {
public:
    StringExtensions() = delete;

    // Words split at case changes and digit runs, joined with "_" and lower-cased: PlayerWalkAnimation
    // gives player_walk_animation, XMLParser xml_parser, level2Stage level_2_stage, Vector3D vector_3d.
    // Characters that belong to no word ("_", spaces) only separate words.
    [[nodiscard]] static std::string ToUnderscoreCase(std::string_view s);
    // An empty text becomes absent.
    [[nodiscard]] static std::optional<std::string> AsNullIfEmpty(std::string_view str);
};

} // namespace Utils
