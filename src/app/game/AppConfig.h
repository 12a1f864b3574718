/*
 * Keeps one loaded environment definition per object and one developer identifier shared by the
 * whole program.
 */
#pragma once

#include "app/game/EnvironmentConfig.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class ResourceStore;
}

namespace ApplicationNamespace {

// The application's configuration: the environment data asset, loaded once on construction.
class AppConfig final {
public:
    static inline const std::string ClientIdentifier = "Zarezora";
    static constexpr std::string_view EnvironmentPath = "Configs/Environment";

    // The store is used only during construction; no reference to it is kept.
    explicit AppConfig(const Engine::ResourceStore& resources);

    // Fail when the environment asset was missing.
    [[nodiscard]] const Definitions::Environment::EnvironmentDefinition& GetCurrentEnv() const;
    [[nodiscard]] const std::string& GetClientVersion() const;
    [[nodiscard]] bool CompareCurrentEnvName(std::string_view value) const;

    // Refers to the shared value itself, so a later SetDeveloperIdentifier shows through a
    // reference obtained earlier.
    [[nodiscard]] static const std::optional<std::string>& DeveloperIdentifier() noexcept
    {
        return _developerIdentifier;
    }
    static void SetDeveloperIdentifier(std::optional<std::string> value) { _developerIdentifier = std::move(value); }

private:
    [[nodiscard]] const Definitions::Environment::EnvironmentManagerDefinition& Environment() const;

    // Empty when the load found nothing. The references the getters return point into this member,
    // so they must not outlive this object.
    std::optional<Definitions::Environment::EnvironmentManagerDefinition> _environment;
    static inline std::optional<std::string> _developerIdentifier;
};

} // namespace ApplicationNamespace
