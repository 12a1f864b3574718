#pragma once

#include "logging/LogLevel.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Definitions::Environment {

// One environment the game can run in; the game reads only its log level.
struct EnvironmentDefinition {
    // The asset's own name, compared by AppConfig.CompareCurrentEnvName.
    std::string Name;
    std::string ApplicationIdentifier;
    std::string ProductName;
    Corvane::Libraries::Logging::LogLevel Logging = Corvane::Libraries::Logging::LogLevel::Debug;
};

// The environment data asset at "Configs/Environment".
struct EnvironmentManagerDefinition {
    EnvironmentDefinition CurrentEnv;
    std::vector<EnvironmentDefinition> FallbackEnvironmentOrder;
    std::string ClientVersion;
};

void from_json(const nlohmann::json& json, EnvironmentDefinition& definition);
void from_json(const nlohmann::json& json, EnvironmentManagerDefinition& definition);

} // namespace Definitions::Environment
