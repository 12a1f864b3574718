/*
 * Keeps the settings, stages and skins, answers lookups by scanning them, and converts them to and
 * from JSON. The filtered lists hold the same shared Stage and Skin objects as the catalogue, so
 * no object is copied for a query. ToJson and FromJson meet in three keys, "gameDefinition",
 * "stages" and "skinsForJson"; a key renamed in one must be renamed in the other.
 */
#include "definitions/Definitions.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Definitions {

Definitions::Definitions(Game gameDefinition, StageList stages, SkinMap skins)
    : _gameDefinition(std::move(gameDefinition)), _stages(std::move(stages)), _skins(std::move(skins))
{
}

const Skin& Definitions::GetSkin(std::string_view code) const
{
    // The map's keys are std::string, so the view is copied into one for the search.
    const auto found = _skins.find(std::string(code));
    if (found == _skins.end()) {
        throw std::out_of_range("unknown skin with code: " + std::string(code));
    }
    return *found->second;
}

bool Definitions::IsSkin(std::string_view code) const { return _skins.find(std::string(code)) != _skins.end(); }

Definitions::SkinList Definitions::GetSkinsForScore(std::int32_t score) const
{
    SkinList skins;
    for (const auto& [code, skin] : _skins) {
        if (skin->IsForScore(score)) {
            skins.push_back(skin);
        }
    }
    return skins;
}

Definitions::StageList Definitions::GetAvailableStagesForLevel(std::int32_t level) const
{
    StageList stages;
    for (const auto& stage : _stages) {
        if (stage->IsForLevel(level)) {
            stages.push_back(stage);
        }
    }
    return stages;
}

std::shared_ptr<const Stage> Definitions::GetStageById(std::int32_t id) const
{
    for (const auto& stage : _stages) {
        if (stage->Id() == id) {
            return stage;
        }
    }
    return nullptr;
}

std::string Definitions::ToJson() const
{
    RecordJson skins = RecordJson::array();
    // Written from _skins rather than _skinsForJson, which is empty unless FromJson made the
    // object; definitions built through the constructor alone would otherwise lose their skins
    // here.
    for (const auto& [code, skin] : _skins) {
        skins.push_back(*skin);
    }
    RecordJson json = RecordJson::object();
    json["gameDefinition"] = _gameDefinition;
    RecordJson stages = RecordJson::array();
    for (const auto& stage : _stages) {
        stages.push_back(*stage);
    }
    json["stages"] = std::move(stages);
    json["skinsForJson"] = std::move(skins);
    return DumpRecordJson(json);
}

std::shared_ptr<Definitions> Definitions::FromJson(std::string_view text)
{
    const RecordJson json = ParseRecordJson(text);
    RequireObject(json, "definitions");

    Game game;
    ReadMember(json, "gameDefinition", game);
    // Stages are shared and made whole at construction, so they are read one by one.
    StageList stages;
    // Without a "stages" member the list stays empty; a member of another type raises an error
    // that names the field.
    if (const RecordJson* found = FindMember(json, "stages")) {
        if (!found->is_array()) {
            throw RecordFieldError("stages", std::string("expected an array, found ") + found->type_name());
        }
        for (const auto& stage : *found) {
            stages.push_back(std::make_shared<const Stage>(StageFromJson(stage)));
        }
    }
    std::vector<Skin> skinsForJson;
    ReadMember(json, "skinsForJson", skinsForJson);
    SkinMap skins;
    for (const Skin& skin : skinsForJson) {
        // emplace leaves an existing key alone and reports false, so a repeated code is caught
        // instead of dropped. Each skin is copied, not moved, because the vector itself is kept
        // below.
        if (!skins.emplace(skin.code, std::make_shared<const Skin>(skin)).second) {
            throw std::invalid_argument("duplicate skin code: " + skin.code);
        }
    }
    auto definitions = std::make_shared<Definitions>(std::move(game), std::move(stages), std::move(skins));
    // The constructor takes no such list, so it is set afterwards, once the loop over it is done.
    definitions->_skinsForJson = std::move(skinsForJson);
    return definitions;
}

std::string Definitions::ToString() const
{
    std::string text = "{game: " + _gameDefinition.ToString() + ", stages: [";
    for (std::size_t i = 0; i < _stages.size(); ++i) {
        text += (i > 0 ? ", " : "") + _stages[i]->ToString();
    }
    text += "]}, skins: [";
    bool first = true;
    for (const auto& [code, skin] : _skins) {
        text += (first ? "" : ", ") + skin->ToString();
        first = false;
    }
    return text + "]}";
}

} // namespace Corvane::Definitions
