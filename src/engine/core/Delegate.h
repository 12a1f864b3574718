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
        Delegate(F&& function) // NOLINT(google-explicit-constructor): lambdas convert like plain callbacks
        : _invoke(std::forward<F>(function))
    {
        if constexpr (std::is_pointer_v<std::remove_cvref_t<F>>) {
            SetMethodKey(function);
        } else {
            const std::uint64_t id = NextLambdaId();
            SetMethodKey(id);
        }
    }

    template <typename T, typename Method>
    requires std::is_member_function_pointer_v<Method>
    [[nodiscard]] static Delegate Bind(T* target, Method method)
    {
        if (target == nullptr) {
            throw std::invalid_argument("Delegate::Bind needs a target object");
        }
        Delegate delegate;
        delegate._invoke = [target, method](
                               Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
        delegate._target = static_cast<const void*>(target);
        delegate.SetMethodKey(method);
        return delegate;
    }

    R operator()(Args... args) const
    {
        if (!_invoke) {
            throw std::bad_function_call();
        }
        return _invoke(std::forward<Args>(args)...);
    }

    [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(_invoke); }
    [[nodiscard]] const void* Target() const noexcept { return _target; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept
    {
        if (!a._invoke || !b._invoke) {
            return !a._invoke && !b._invoke;
        }
        return a._target == b._target && a._methodSize == b._methodSize
            && std::memcmp(a._method.data(), b._method.data(), a._methodSize) == 0;
    }

private:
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

    std::function<R(Args...)> _invoke;
    const void* _target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*) + sizeof(std::uint64_t)> _method{};
    std::size_t _methodSize = 0;
};

} // namespace Engine
