#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Definitions::Game {

// One music track: the names of its audio clips, played in order.
struct MusicPlaylistDefinition {
    std::vector<std::string> SoundList;
};

// {"SoundList":["track1_intro","track1_loopA",...]}; a missing SoundList leaves the list empty.
inline void from_json(const nlohmann::json& json, MusicPlaylistDefinition& playlist)
{
    if (const auto found = json.find("SoundList"); found != json.end() && !found->is_null()) {
        found->get_to(playlist.SoundList);
    }
}

inline void to_json(nlohmann::json& json, const MusicPlaylistDefinition& playlist)
{
    json = nlohmann::json{{"SoundList", playlist.SoundList}};
}

} // namespace Definitions::Game
