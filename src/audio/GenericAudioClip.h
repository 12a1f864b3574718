#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace Game::Presentation::Managers {

// The interface sounds every screen plays.
enum class GenericAudioClip : std::int32_t { popup_open = 0, popup_close = 1 };

// The clip name of each interface sound.
class GenericAudioClipFileNames final {
public:
    GenericAudioClipFileNames() = delete;

    // The clip name of `clip`; nothing for a value that has none.
    [[nodiscard]] static std::optional<std::string_view> GetFileName(GenericAudioClip clip);

private:
    static const std::map<GenericAudioClip, std::string_view> FileNames;
};

} // namespace Game::Presentation::Managers
