/*
 * Finds out whether a usable graphics device exists, turns that and the requested preference into
 * an order of the two renderer kinds, and tries them in that order. The device test combines an
 * environment setting with file permissions and does not open a device. Creation itself goes
 * through the caller's factory, so nothing here calls SDL.
 */
#include "engine/render/RendererChoice.h"

#include "engine/core/Debug.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Engine {

namespace {

// Mesa reads the variable as a yes/no setting.
bool AsksForSoftware(std::string_view setting)
{
    // The lambda takes an unsigned char because tolower is undefined for most negative values;
    // "TRUE" and "Yes" both count.
    std::string lower(setting);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "1" || lower == "true" || lower == "yes" || lower == "y";
}

bool CanOpen(const std::filesystem::path& device) { return ::access(device.c_str(), R_OK | W_OK) == 0; }

bool HasRenderNode(const std::filesystem::path& folder)
{
    std::error_code error;
    // With the error code, a folder that is missing or unreadable ends the loop and gives false
    // instead of throwing.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().starts_with("renderD") && CanOpen(entry->path())) {
            return true;
        }
    }
    return false;
}

} // namespace

RendererPreference ParseRendererPreference(std::string_view text)
{
    if (text == "auto") {
        return RendererPreference::Automatic;
    }
    if (text == "software") {
        return RendererPreference::Software;
    }
    if (text == "accelerated") {
        return RendererPreference::Accelerated;
    }
    throw std::invalid_argument("The renderer \"" + std::string(text) + "\" is none of auto, software, accelerated");
}

std::string_view RendererKindName(RendererKind kind) noexcept
{
    return kind == RendererKind::Software ? "software" : "accelerated";
}

bool HasGraphicsDevice()
{
#if defined(__linux__) && !defined(__ANDROID__)
    const char* alwaysSoftware = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // getenv gives null for an unset variable, and a string_view must not be built from null.
    return HasGraphicsDevice("/dev", alwaysSoftware != nullptr ? alwaysSoftware : "");
#else
    return true;
#endif
}

bool HasGraphicsDevice(const std::filesystem::path& deviceFolder, std::string_view alwaysSoftware)
{
    if (AsksForSoftware(alwaysSoftware)) {
        return false;
    }
    return HasRenderNode(deviceFolder / "dri") || CanOpen(deviceFolder / "nvidiactl");
}

std::array<RendererKind, 2> RendererOrder(RendererPreference preference, bool graphicsDevice) noexcept
{
    // For example, automatic without a device gives software then accelerated, while forcing
    // accelerated ignores the device flag.
    const bool software = preference == RendererPreference::Software
        || (preference == RendererPreference::Automatic && !graphicsDevice);
    if (software) {
        return {RendererKind::Software, RendererKind::Accelerated};
    }
    return {RendererKind::Accelerated, RendererKind::Software};
}

ChosenRenderer CreateFirstRenderer(const std::array<RendererKind, 2>& order, const RendererFactory& create)
{
    ChosenRenderer chosen;
    for (const RendererKind kind : order) {
        std::string error;
        // Set before the attempt, so when both fail the result holds the last kind tried beside a
        // null renderer. A failure of the first kind stays in the result even when the second
        // succeeds.
        chosen.kind = kind;
        chosen.renderer = create(kind, error);
        if (chosen.renderer != nullptr) {
            return chosen;
        }
        const std::string reason = "No " + std::string(RendererKindName(kind)) + " renderer: " + error;
        Debug::LogWarning(reason);
        chosen.failures += reason + "\n";
    }
    return chosen;
}

} // namespace Engine
