#pragma once

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SameBits.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

class Collider;
class GameObject;
class Transform;
class World;

// Something attached to a game object. The world calls the lifecycle callbacks in the order component
// engines use: Awake when the object first becomes active, OnEnable, Start before the first Update, then
// every frame FixedUpdate (per fixed step), Update and LateUpdate; OnDisable and OnDestroy on the way out.
// A component that is not a Behaviour is always enabled.
class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject& GetGameObject() const noexcept { return *_gameObject; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] World& GetWorld() const;

    // Whether the component takes part in the frame: enabled, on an object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;
    [[nodiscard]] virtual bool IsEnabled() const noexcept { return true; }

    // Routines are owned by the component that starts them and stop with it.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Called by animation events and by name-based messages.
    virtual bool ReceiveMessage(const std::string& /*method*/) { return false; }

    // The number of this component's dynamic type among all component types (see ComponentCast).
    [[nodiscard]] std::uint32_t TypeSlot() const
    {
        if (_typeSlot == 0) {
            _typeSlot = Detail::ComponentTypeSlot(typeid(*this));
        }
        return _typeSlot;
    }

protected:
    Component() = default;
    Component(const Component& other);
    [[nodiscard]] bool MarkedForDestroyOrUnattached() const noexcept { return _markedForDestroy || !_awoken; }
    // Tells the world that a value it reads changed: one that decides what is worked out from the
    // hierarchy (see World::HierarchyRevision), or one the interface layout reads (World::LayoutRevision).
    void MarkHierarchyChanged() const noexcept;
    void MarkLayoutChanged() const noexcept;
    // Sets such a value, and tells the layout only when it really changed: the layout sets its own
    // values again on every pass, and unchanged ones must not make it run once more.
    template <typename V>
    void SetLayoutValue(V& field, const V& value) noexcept
    {
        if (AssignIfChanged(field, value)) {
            MarkLayoutChanged();
        }
    }

private:
    friend class GameObject;
    friend class World;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* _gameObject = nullptr;
    Cloner _cloner = nullptr;
    // Which of FixedUpdate, Update and LateUpdate the world calls (see FrameCallbacksOf).
    std::uint8_t _frameCallbacks = 0xFF;
    bool _awoken = false;
    bool _enabledCalled = false;
    bool _started = false;
    bool _markedForDestroy = false;
    std::size_t _registryIndex = static_cast<std::size_t>(-1);
    mutable std::uint32_t _typeSlot = 0;
};

namespace Detail {

enum FrameCallback : std::uint8_t { FixedUpdateCallback = 1, UpdateCallback = 2, LateUpdateCallback = 4 };

// Whether T leaves the callback as Component has it (doing nothing): naming it then gives Component's
// member. One T cannot name (a private override) counts as its own.
template <typename T>
concept InheritsFixedUpdate = requires
{
    {
        &T::FixedUpdate
        } -> std::same_as<void (Component::*)()>;
};
template <typename T>
concept InheritsUpdate = requires
{
    {
        &T::Update
        } -> std::same_as<void (Component::*)()>;
};
template <typename T>
concept InheritsLateUpdate = requires
{
    {
        &T::LateUpdate
        } -> std::same_as<void (Component::*)()>;
};

} // namespace Detail

// The per-frame callbacks a component type has its own body for. Most components have none, and the
// world calls only these, instead of visiting every component three times a frame to do nothing.
template <typename T>
[[nodiscard]] constexpr std::uint8_t FrameCallbacksOf() noexcept
{
    return static_cast<std::uint8_t>((Detail::InheritsFixedUpdate<T> ? 0 : Detail::FixedUpdateCallback)
        | (Detail::InheritsUpdate<T> ? 0 : Detail::UpdateCallback)
        | (Detail::InheritsLateUpdate<T> ? 0 : Detail::LateUpdateCallback));
}

// A component that can be switched on and off.
class Behaviour : public Component {
public:
    [[nodiscard]] bool IsEnabled() const noexcept override { return _enabled; }
    void SetEnabled(bool enabled);

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;

private:
    bool _enabled = true;
};

template <typename T>
T* ComponentCast(Component* component)
{
    using Plain = std::remove_const_t<T>;
    if constexpr (std::is_base_of_v<Plain, Component>) {
        return component;
    } else {
        if (component == nullptr) {
            return nullptr;
        }
        static Detail::CastOffsets table;
        const std::uint32_t slot = component->TypeSlot();
        if (slot >= Detail::CastOffsets::Slots) {
            return dynamic_cast<Plain*>(component);
        }
        std::atomic<std::int32_t>& entry = table.entries[slot];
        std::int32_t known = entry.load(std::memory_order_relaxed);
        if (known == Detail::CastOffsets::Unknown) {
            auto* cast = dynamic_cast<Plain*>(component);
            if (cast == nullptr) {
                known = Detail::CastOffsets::NotA;
            } else {
                const std::ptrdiff_t offset = reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component);
                if (offset <= std::numeric_limits<std::int32_t>::min() + 1
                    || offset >= std::numeric_limits<std::int32_t>::max()) {
                    return cast;
                }
                known = static_cast<std::int32_t>(offset + 1);
            }
            entry.store(known, std::memory_order_relaxed);
        }
        if (known == Detail::CastOffsets::NotA) {
            return nullptr;
        }
        return reinterpret_cast<Plain*>(reinterpret_cast<char*>(component) + (known - 1));
    }
}

} // namespace Engine
