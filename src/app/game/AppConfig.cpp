/*
 * Loads the environment asset in the constructor and answers queries from that stored copy, all
 * through one private accessor that checks it is there.
 */
#include "app/game/AppConfig.h"

#include "engine/resources/ResourceStore.h"

#include <stdexcept>

namespace ApplicationNamespace {

AppConfig::AppConfig(const Engine::ResourceStore& resources)
    : _environment(resources.LoadData<Definitions::Environment::EnvironmentManagerDefinition>(EnvironmentPath))
{
}

const Definitions::Environment::EnvironmentManagerDefinition& AppConfig::Environment() const
{
    // A missing asset does not stop construction; it surfaces at the first query. Even
    // CompareCurrentEnvName throws then, rather than returning false.
    if (!_environment) {
        throw std::logic_error("The environment asset \"Configs/Environment\" is missing from the resources; "
                               "the game build must ship it");
    }
    return *_environment;
}

const Definitions::Environment::EnvironmentDefinition& AppConfig::GetCurrentEnv() const
{
    return Environment().CurrentEnv;
}

const std::string& AppConfig::GetClientVersion() const { return Environment().ClientVersion; }

bool AppConfig::CompareCurrentEnvName(std::string_view value) const { return Environment().CurrentEnv.Name == value; }

} // namespace ApplicationNamespace
