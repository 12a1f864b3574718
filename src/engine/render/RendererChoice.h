#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace Engine {

// What the player or a test asks for; Automatic lets the machine decide.
enum class RendererPreference { Automatic, Software, Accelerated };
enum class RendererKind { Software, Accelerated };

// "auto", "software" or "accelerated"; throws std::invalid_argument naming the choices for anything else.
[[nodiscard]] RendererPreference ParseRendererPreference(std::string_view text);
[[nodiscard]] std::string_view RendererKindName(RendererKind kind) noexcept;

// Whether GL here would draw on a graphics device rather than on the processor. On Linux that needs a
// render node this process may open (/dev/dri/renderD*), or the device of the driver that comes without
// render nodes (/dev/nvidiactl), and LIBGL_ALWAYS_SOFTWARE not asking GL for its software rasteriser.
// Other platforms always have a device.
[[nodiscard]] bool HasGraphicsDevice();
// The same over another device folder and LIBGL_ALWAYS_SOFTWARE value (empty when unset), on any platform.
[[nodiscard]] bool HasGraphicsDevice(const std::filesystem::path& deviceFolder, std::string_view alwaysSoftware);

// The renderers to try, best first. Without a graphics device the only GL is a software rasteriser,
// which costs the start a large driver with its own compiler and draws this game's frames no better
// than SDL's own software renderer; with one, the accelerated renderer draws in step with the display.
// A forced choice comes first; the other stays behind it in case it cannot be made.
[[nodiscard]] std::array<RendererKind, 2> RendererOrder(RendererPreference preference, bool graphicsDevice) noexcept;

struct ChosenRenderer {
    SDL_Renderer* renderer = nullptr; // null when no kind could be made
    RendererKind kind = RendererKind::Software;
    // Why each kind tried before it failed, one per line.
    std::string failures;
};

// Makes a renderer of one kind; on failure returns nullptr and says why in `error`.
using RendererFactory = std::function<SDL_Renderer*(RendererKind kind, std::string& error)>;

// Tries the kinds of `order` with `create` until one gives a renderer; each failure before that is
// logged as a warning.
[[nodiscard]] ChosenRenderer CreateFirstRenderer(const std::array<RendererKind, 2>& order,
    const RendererFactory& create);

} // namespace Engine
