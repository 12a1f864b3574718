#pragma once

#include "engine/core/Debug.h"

#include <fmt/core.h>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Corvane::Libraries::Logging {

namespace Detail {

template <typename T>
concept Streamable = requires(std::ostream& stream, const T& value)
{
    stream << value;
};

// The ordinary text form of a value: text as it is, then whatever fmt can format, then operator<<.
template <typename T>
[[nodiscard]] std::string ToText(const T& value)
{
    if constexpr (std::is_pointer_v<T> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
        return value == nullptr ? std::string() : std::string(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", value);
    } else {
        static_assert(Streamable<T>, "Log needs a text form: make the type formattable by fmt or give it operator<<");
        std::ostringstream stream;
        stream << value;
        return stream.str();
    }
}

} // namespace Detail

// The game's logging front over the engine log. A tag goes in front of the message as "[tag] message",
// which a Writer splits off again.
//
// The typed operations are always inlined into their caller and every line leaves through Write, so the
// stack trace of a line logged here starts with the logger's frame and then exactly one frame of this
// front: the two frames Writer::CutLoggerStack removes.
class Log final {
public:
    Log() = delete;

    template <typename M>
    [[gnu::always_inline]] static inline void Debug(const M& message)
    {
        Write(Engine::LogType::Log, Detail::ToText(message));
    }

    template <typename M, typename T>
    [[gnu::always_inline]] static inline void Debug(const M& message, const T& tag)
    {
        Write(Engine::LogType::Log, FormatMessage(message, tag));
    }

    template <typename M>
    [[gnu::always_inline]] static inline void Warning(const M& message)
    {
        Write(Engine::LogType::Warning, Detail::ToText(message));
    }

    template <typename M, typename T>
    [[gnu::always_inline]] static inline void Warning(const M& message, const T& tag)
    {
        Write(Engine::LogType::Warning, FormatMessage(message, tag));
    }

    template <typename M>
    [[gnu::always_inline]] static inline void Error(const M& message)
    {
        Write(Engine::LogType::Error, Detail::ToText(message));
    }

    template <typename M, typename T>
    [[gnu::always_inline]] static inline void Error(const M& message, const T& tag)
    {
        Write(Engine::LogType::Error, FormatMessage(message, tag));
    }

    template <typename M, typename T>
    [[nodiscard]] static std::string FormatMessage(const M& message, const T& tag)
    {
        return fmt::format("[{0}] {1}", Detail::ToText(tag), Detail::ToText(message));
    }

    [[nodiscard]] static Engine::Logger& Logger() { return Engine::Debug::DefaultLogger(); }

private:
    static void Write(Engine::LogType type, std::string_view text);
};

} // namespace Corvane::Libraries::Logging
