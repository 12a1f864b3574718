#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename Signature>
class Delegate;

// A callable with an identity. Two delegates compare equal when they call the same method on the same
// object, so a handler added as Bind(this, &T::OnEvent) can later be removed by building it again.
// Delegates made from a lambda get an identity of their own, shared by their copies.
template <typename R, typename... Args>
class Delegate<R(Args...)> final {
public:
    Delegate() = default;

    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
        // Implicit, as lambdas convert like plain callbacks; the constraint keeps copies and moves out.
        Delegate(F&& function) // NOLINT(google-explicit-constructor,bugprone-forwarding-reference-overload)
        : _invoke(std::forward<F>(function))
    {
        if constexpr (std::is_pointer_v<std::remove_cvref_t<F>>) {
            SetMethodKey(function);
        } else {
            const std::uint64_t id = NextLambdaId();
            SetMethodKey(id);
        }
    }

    // A bound method is called through one plain function, with no std::function around it.
    template <typename T, typename Method>
    requires std::is_member_function_pointer_v<Method>
    [[nodiscard]] static Delegate Bind(T* target, Method method)
    {
        Delegate delegate = BoundTo(target);
        delegate.SetMethodKey(method);
        delegate._call = [](const Delegate& self, Args... args) -> R {
            Method bound;
            std::memcpy(&bound, self._method.data(), sizeof(Method));
            return (static_cast<T*>(const_cast<void*>(self._target))->*bound)(std::forward<Args>(args)...);
        };
        return delegate;
    }

    // The same with the method known at compile time, which lets the call be direct: equal to
    // Bind(target, Method).
    template <auto Method, typename T>
    requires std::is_member_function_pointer_v<decltype(Method)>
    [[nodiscard]] static Delegate Bind(T* target)
    {
        Delegate delegate = BoundTo(target);
        delegate.SetMethodKey(Method);
        delegate._call = [](const Delegate& self, Args... args) -> R {
            return (static_cast<T*>(const_cast<void*>(self._target))->*Method)(std::forward<Args>(args)...);
        };
        return delegate;
    }

    R operator()(Args... args) const
    {
        if (_call != nullptr) {
            return _call(*this, std::forward<Args>(args)...);
        }
        if (!_invoke) {
            throw std::bad_function_call();
        }
        return _invoke(std::forward<Args>(args)...);
    }

    [[nodiscard]] explicit operator bool() const noexcept { return _call != nullptr || static_cast<bool>(_invoke); }
    [[nodiscard]] const void* Target() const noexcept { return _target; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept
    {
        if (!a || !b) {
            return !a && !b;
        }
        return a._target == b._target && a._methodSize == b._methodSize
            && std::memcmp(a._method.data(), b._method.data(), a._methodSize) == 0;
    }

private:
    template <typename T>
    static Delegate BoundTo(T* target)
    {
        if (target == nullptr) {
            throw std::invalid_argument("Delegate::Bind needs a target object");
        }
        Delegate delegate;
        delegate._target = static_cast<const void*>(target);
        return delegate;
    }

    template <typename Key>
    void SetMethodKey(const Key& key) noexcept
    {
        static_assert(sizeof(Key) <= sizeof(_method), "method pointer too large for a delegate key");
        _method.fill(0);
        std::memcpy(_method.data(), &key, sizeof(Key));
        _methodSize = sizeof(Key);
    }

    static std::uint64_t NextLambdaId() noexcept
    {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    // Either a bound method's caller, or any other callable.
    R (*_call)(const Delegate&, Args...) = nullptr;
    std::function<R(Args...)> _invoke;
    const void* _target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*) + sizeof(std::uint64_t)> _method{};
    std::size_t _methodSize = 0;
};

} // namespace Engine
