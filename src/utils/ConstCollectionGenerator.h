#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Utils {

// A development tool: writes a header with one text constant per name, so code can refer to asset and
// state names without typing them twice. The class is named after `name` plus "Collection"; each
// constant's identifier is its name split before every capital letter but the first, joined with "_"
// and upper-cased (PlayerWalkAnimation gives PLAYER_WALK_ANIMATION).
class ConstCollectionGenerator final {
public:
    ConstCollectionGenerator() = delete;

    [[nodiscard]] static std::string ConstantName(std::string_view name);
    // Throws std::invalid_argument for a name that makes no identifier or two names that make the same.
    [[nodiscard]] static std::string Generate(std::string_view name, std::span<const std::string> names);
    static void Write(const std::filesystem::path& file, std::string_view name, std::span<const std::string> names);
};

} // namespace Utils
