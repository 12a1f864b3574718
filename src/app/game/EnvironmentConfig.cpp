/*
 * Fills the environment definitions from JSON; nlohmann::json finds both overloads by
 * argument-dependent lookup, so converting a manager definition runs the per-environment overload
 * for the current environment and for each fallback entry.
 */
#include "app/game/EnvironmentConfig.h"

namespace Definitions::Environment {

// Missing members keep their initial values; unknown ones are ignored.
void from_json(const nlohmann::json& json, EnvironmentDefinition& definition)
{
    definition.Name = json.value("Name", definition.Name);
    definition.ApplicationIdentifier = json.value("ApplicationIdentifier", definition.ApplicationIdentifier);
    definition.ProductName = json.value("ProductName", definition.ProductName);
    // The level is stored as its integer value; a freshly made definition without the member stays
    // at Debug.
    definition.Logging = static_cast<Corvane::Libraries::Logging::LogLevel>(
        json.value("Logging", static_cast<std::int32_t>(definition.Logging)));
}

void from_json(const nlohmann::json& json, EnvironmentManagerDefinition& definition)
{
    // An absent CurrentEnv leaves the whole definition untouched, and one holding just a Name
    // changes only that member.
    if (const auto current = json.find("CurrentEnv"); current != json.end()) {
        current->get_to(definition.CurrentEnv);
    }
    if (const auto fallbacks = json.find("FallbackEnvironmentOrder"); fallbacks != json.end()) {
        fallbacks->get_to(definition.FallbackEnvironmentOrder);
    }
    definition.ClientVersion = json.value("ClientVersion", definition.ClientVersion);
}

} // namespace Definitions::Environment
