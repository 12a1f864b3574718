/*
 * Turns a family and style into the path of a font file. Fontconfig's answer counts only if its
 * names match the request and the file exists; otherwise a file name is built for the fallback
 * folder. Find remembers nothing and loads the Fontconfig configuration anew on each call, while
 * the two default fonts go through a cache guarded by a mutex.
 */
#include "engine/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>

namespace Engine {

namespace {

std::string Lowercase(std::string_view text)
{
    std::string result(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of UTF-8 text can be as plain char.
    std::transform(result.begin(), result.end(), result.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

const std::filesystem::path& Remembered(std::string_view style)
{
    static std::mutex mutex;
    static std::optional<std::filesystem::path> book;
    static std::optional<std::filesystem::path> bold;
    const std::lock_guard lock(mutex);
    // Every style other than "Bold" shares the book slot, so callers may pass only "Book" and
    // "Bold"; another style would get whichever path was stored first.
    std::optional<std::filesystem::path>& slot = style == "Bold" ? bold : book;
    if (!slot) {
        // The lock is held during the search, so threads arriving together search once. A failure
        // leaves the slot empty and the next call tries again.
        slot = FontLocator::Find(FontLocator::DefaultFamily, style);
        if (!slot) {
            throw std::runtime_error("The font " + std::string(FontLocator::DefaultFamily) + " " + std::string(style)
                + " was not found; install the package fonts-dejavu-core");
        }
    }
    // The slot is static and is not changed once filled, so the reference stays valid after the
    // lock is released.
    return *slot;
}

} // namespace

std::optional<std::filesystem::path> FontLocator::Find(std::string_view family, std::string_view style)
{
    if (auto found = AskFontconfig(family, style)) {
        return found;
    }
    return FallbackFile(family, style);
}

const std::filesystem::path& FontLocator::DefaultFont() { return Remembered("Book"); }

const std::filesystem::path& FontLocator::DefaultBoldFont() { return Remembered("Bold"); }

std::optional<std::filesystem::path> FontLocator::AskFontconfig(std::string_view family, std::string_view style)
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> found;
    FcPattern* pattern = FcPatternCreate();
    const std::string familyText(family);
    const std::string styleText(style);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyText.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(styleText.c_str()));
    // FcFontMatch expects both substitutions to have been applied to the pattern: first the
    // configuration's rules, then defaults for what is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        FcChar8* matchedStyle = nullptr;
        // Index 0 reads only the first file, family and style of the match. The strings belong to
        // the match, so the path is copied out before the pattern is destroyed. Letter case is
        // ignored on both sides.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
            && FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch
            && FcPatternGetString(match, FC_STYLE, 0, &matchedStyle) == FcResultMatch
            && Lowercase(reinterpret_cast<const char*>(matchedFamily)) == Lowercase(family)
            && Lowercase(reinterpret_cast<const char*>(matchedStyle)) == Lowercase(style)) {
            found = std::filesystem::path(reinterpret_cast<const char*>(file));
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    // Fontconfig can name a file that no longer exists; resetting the result lets Find go on to
    // the fallback folder.
    if (found && !std::filesystem::is_regular_file(*found)) {
        found.reset();
    }
    return found;
}

std::optional<std::filesystem::path> FontLocator::FallbackFile(std::string_view family, std::string_view style)
{
    // The package's file names: the family without spaces, then "-Style" unless the style is Book.
    std::string stem;
    for (const char c : family) {
        if (c != ' ') {
            stem += c;
        }
    }
    std::string suffix;
    for (const char c : style) {
        if (c != ' ') {
            suffix += c;
        }
    }
    // "DejaVu Sans" with "Bold Oblique" gives DejaVuSans-BoldOblique.ttf, and with "Book" or an
    // empty style DejaVuSans.ttf.
    if (Lowercase(suffix) != "book" && !suffix.empty()) {
        stem += "-" + suffix;
    }
    const std::filesystem::path candidate = std::filesystem::path(FallbackFolder) / (stem + ".ttf");
    if (std::filesystem::is_regular_file(candidate)) {
        return candidate;
    }
    return std::nullopt;
}

} // namespace Engine
