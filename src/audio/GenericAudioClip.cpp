/*
 * Looks up interface sounds in a constant table whose views point at string literals, so returned
 * names stay valid for the program's life.
 */
#include "audio/GenericAudioClip.h"

namespace Game::Presentation::Managers {

const std::map<GenericAudioClip, std::string_view> GenericAudioClipFileNames::FileNames = {
    {GenericAudioClip::popup_open, "UI_open"},
    {GenericAudioClip::popup_close, "UI_close"},
};

std::optional<std::string_view> GenericAudioClipFileNames::GetFileName(GenericAudioClip clip)
{
    const auto found = FileNames.find(clip);
    // A value such as 2, cast to the enum, has no entry.
    if (found == FileNames.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace Game::Presentation::Managers
