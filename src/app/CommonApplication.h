#pragma once

#include "app/CorvaneBehavior.h"
#include "app/IUpdateContext.h"
#include "app/ModuleContext.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/CertificateValidation.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {
class World;
}

namespace Corvane::Common {

// The application root: it owns the module contexts, one per type, in the order they were added.
class CommonApplication {
public:
    explicit CommonApplication(Engine::World& world);
    virtual ~CommonApplication() = default;
    CommonApplication(const CommonApplication&) = delete;
    CommonApplication& operator=(const CommonApplication&) = delete;

    // The world the application runs in, for the engine services its contexts use.
    [[nodiscard]] Engine::World& GetWorld() const noexcept { return *_world; }

    void Inject(Engine::Component& root) { _root = Engine::Ref<Engine::Component>(root); }
    [[nodiscard]] Engine::Component* Root() const noexcept { return _root.Get(); }
    void SetRoot(Engine::Component* root) { _root = Engine::Ref<Engine::Component>(root); }

    // Constructs T, publishes it in its component slot, injects this application (running its Init) and
    // only then stores it, replacing (without disposing) any context stored under T.
    template <typename T>
    T& AddContext();
    // Fails for a type that was never added.
    template <typename T>
    [[nodiscard]] T& GetContext() const;
    // The stored context, shared, for slots that must keep it alive; null for a type never added.
    template <typename T>
    [[nodiscard]] std::shared_ptr<T> ShareContext() const
    {
        const auto found = Find(std::type_index(typeid(T)));
        return found == _contextMap.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }
    template <typename T>
    void DisposeContext();

    virtual void TickUpdate();
    virtual void Dispose();

    [[nodiscard]] static bool RemoteCertificateValidationCallback(const Engine::CertificateValidationSender& sender,
        const Engine::X509Certificate& certificate, const Engine::X509Chain& chain,
        Engine::SslPolicyErrors sslPolicyErrors);

private:
    using Entry = std::pair<std::type_index, std::shared_ptr<ModuleContext>>;
    std::vector<Entry>::iterator Find(std::type_index type);
    [[nodiscard]] std::vector<Entry>::const_iterator Find(std::type_index type) const;

    Engine::World* _world;
    std::vector<Entry> _contextMap;
    std::vector<Entry> _ticking;
    Engine::Ref<Engine::Component> _root;
};

template <typename T>
T& CommonApplication::AddContext()
{
    // Contexts that build managers on construction get the application to reach the world's services.
    std::shared_ptr<T> context;
    if constexpr (std::is_constructible_v<T, CommonApplication&>) {
        context = std::make_shared<T>(*this);
    } else {
        context = std::make_shared<T>();
    }
    CorvaneBehavior<T>::Inject(context);
    context->Inject(*this);
    const std::type_index type(typeid(T));
    if (auto found = Find(type); found != _contextMap.end()) {
        found->second = context;
    } else {
        _contextMap.emplace_back(type, context);
    }
    return *context;
}

template <typename T>
T& CommonApplication::GetContext() const
{
    const auto found = Find(std::type_index(typeid(T)));
    if (found == _contextMap.end()) {
        throw std::out_of_range(
            std::string("The given key '") + typeid(T).name() + "' was not present in the context map.");
    }
    return static_cast<T&>(*found->second);
}

template <typename T>
void CommonApplication::DisposeContext()
{
    const auto found = Find(std::type_index(typeid(T)));
    if (found == _contextMap.end()) {
        return;
    }
    found->second->Dispose();
    _contextMap.erase(Find(std::type_index(typeid(T))));
}

} // namespace Corvane::Common
