#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Finds the font files the engine draws text with. Text uses DejaVu Sans from the system (the
// fonts-dejavu-core package); nothing is bundled. Fontconfig is asked first, then the package's usual
// folder is tried.
class FontLocator final {
public:
    static constexpr std::string_view DefaultFamily = "DejaVu Sans";
    static constexpr std::string_view FallbackFolder = "/usr/share/fonts/truetype/dejavu";

    // The file of a family in a style ("Book", "Bold", "Oblique", "Bold Oblique"); nullopt when neither
    // fontconfig nor the fallback folder has it. Fontconfig answers with a substitute for an unknown
    // family; that answer is refused, so a missing font is reported rather than replaced.
    [[nodiscard]] static std::optional<std::filesystem::path> Find(std::string_view family = DefaultFamily,
        std::string_view style = "Book");

    // The default interface font; looked up once and remembered. Throws std::runtime_error naming the
    // package to install when it is missing.
    [[nodiscard]] static const std::filesystem::path& DefaultFont();
    [[nodiscard]] static const std::filesystem::path& DefaultBoldFont();

private:
    [[nodiscard]] static std::optional<std::filesystem::path> AskFontconfig(std::string_view family,
        std::string_view style);
    [[nodiscard]] static std::optional<std::filesystem::path> FallbackFile(std::string_view family,
        std::string_view style);
};

} // namespace Engine
