#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

// Thrown when code reaches through a handle whose object has been destroyed.
class MissingReferenceException final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RefBase;

// While Instantiate copies a template, every handle copied into the new tree is recorded here, so that
// handles pointing into the template's own subtree can be pointed at the matching copies afterwards.
// Its lists are kept per thread from one copy to the next, so copying a template asks nothing of the
// heap for them once a copy as large has been made.
class CloneContext final {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    [[nodiscard]] static CloneContext* Current() noexcept;
    // Each original is copied once.
    void Map(const Object& original, Object& copy) { _copies.emplace_back(&original, &copy); }
    void Track(RefBase* ref);
    void Untrack(RefBase* ref) noexcept;
    // Points every recorded handle whose target was copied at the copy.
    void Remap();
    [[nodiscard]] Object* CopyOf(const Object* original) const;

private:
    CloneContext* _previous;
    // Sorted by original once the copying is done (see Remap).
    std::vector<std::pair<const Object*, Object*>> _copies;
    bool _sorted = false;
    std::vector<RefBase*> _refs;
};

class RefBase {
public:
    virtual ~RefBase();

protected:
    RefBase() = default;
    void TrackForClone();
    virtual void RemapTo(Object* copy) = 0;
    [[nodiscard]] virtual Object* Target() const noexcept = 0;
    friend class CloneContext;
};

// A handle to an object that reads as empty once the object has been destroyed, so a link to a removed
// object never dangles.
template <typename T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT(google-explicit-constructor)
    Ref(T* object) { Reset(object); } // NOLINT(google-explicit-constructor)
    Ref(T& object) { Reset(&object); } // NOLINT(google-explicit-constructor)
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) // NOLINT(google-explicit-constructor)
    {
        Reset(other.Get());
        TrackForClone();
    }
    Ref(const Ref& other) : RefBase(), _life(other._life), _object(other._object) { TrackForClone(); }
    Ref(Ref&& other) noexcept : RefBase(), _life(std::move(other._life)), _object(other._object)
    {
        other._object = nullptr;
        TrackForClone();
    }
    Ref& operator=(const Ref& other)
    {
        if (this == &other) {
            return *this;
        }
        _life = other._life;
        _object = other._object;
        TrackForClone();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this == &other) {
            return *this;
        }
        _life = std::move(other._life);
        _object = other._object;
        other._object = nullptr;
        TrackForClone();
        return *this;
    }
    ~Ref() override = default;

    [[nodiscard]] T* Get() const noexcept { return _life && _life->alive ? _object : nullptr; }
    [[nodiscard]] bool Alive() const noexcept { return Get() != nullptr; }
    explicit operator bool() const noexcept { return Alive(); }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.Get() == b; }

private:
    void Reset(T* object)
    {
        _object = object;
        _life = object != nullptr ? static_cast<const Object*>(object)->Life() : nullptr;
    }

    T& Checked() const
    {
        T* object = Get();
        if (object == nullptr) {
            throw MissingReferenceException("The object of type " + TypeName<T>()
                + " has been destroyed or was never assigned, but it is still being accessed. "
                  "Check the handle before use.");
        }
        return *object;
    }

    void RemapTo(Object* copy) override
    {
        if (auto* typed = dynamic_cast<T*>(copy)) {
            Reset(typed);
        }
    }
    [[nodiscard]] Object* Target() const noexcept override
    {
        return _object != nullptr ? static_cast<Object*>(_object) : nullptr;
    }

    std::shared_ptr<ObjectLife> _life;
    T* _object = nullptr;
};

} // namespace Engine
