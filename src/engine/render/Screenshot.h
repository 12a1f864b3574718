#pragma once

#include "engine/render/RenderBackend.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <vector>

namespace Engine::Screenshot {

// The frame as PNG file content. Throws std::runtime_error when SDL_image cannot encode it.
[[nodiscard]] std::vector<std::byte> EncodePng(const FrameImage& image);

// Writes the frame as a PNG through the engine's atomic file write: a reader never sees half a file,
// and a failed write leaves any earlier file as it was. The folder must exist. Throws on failure.
void SavePng(const FrameImage& image, const std::filesystem::path& file);

// "screenshot-20250131-142501.png", or with "-2", "-3" … added when that name is taken in `folder`.
[[nodiscard]] std::filesystem::path NextFileIn(const std::filesystem::path& folder,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

} // namespace Engine::Screenshot
