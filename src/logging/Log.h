#pragma once

#include "engine/core/Debug.h"

#include <fmt/format.h>

#include <iterator>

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

// A line being put together, on the stack: one of ordinary length asks nothing of the heap.
using Line = fmt::basic_memory_buffer<char, 256>;

// Appends the ordinary text form of a value: text as it is, then whatever fmt can format, then
// operator<<.
template <typename T>
void AppendText(Line& line, const T& value)
{
    if constexpr (std::is_pointer_v<T> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
        if (value != nullptr) {
            line.append(std::string_view(value));
        }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        line.append(std::string_view(value));
    } else if constexpr (fmt::is_formattable<T>::value) {
        fmt::format_to(std::back_inserter(line), "{}", value);
    } else {
        static_assert(Streamable<T>, "Log needs a text form: make the type formattable by fmt or give it operator<<");
        std::ostringstream stream;
        stream << value;
        line.append(std::string_view(stream.str()));
    }
}

// "[tag] message".
template <typename M, typename T>
void AppendTagged(Line& line, const M& message, const T& tag)
{
    line.push_back('[');
    AppendText(line, tag);
    line.append(std::string_view("] "));
    AppendText(line, message);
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
        Detail::Line line;
        Detail::AppendText(line, message);
        Write(Engine::LogType::Log, {line.data(), line.size()});
    }

    template <typename M, typename T>
    [[gnu::always_inline]] static inline void Debug(const M& message, const T& tag)
    {
        Detail::Line line;
        Detail::AppendTagged(line, message, tag);
        Write(Engine::LogType::Log, {line.data(), line.size()});
    }

    template <typename M>
    [[gnu::always_inline]] static inline void Warning(const M& message)
    {
        Detail::Line line;
        Detail::AppendText(line, message);
        Write(Engine::LogType::Warning, {line.data(), line.size()});
    }

    template <typename M, typename T>
    [[gnu::always_inline]] static inline void Warning(const M& message, const T& tag)
    {
        Detail::Line line;
        Detail::AppendTagged(line, message, tag);
        Write(Engine::LogType::Warning, {line.data(), line.size()});
    }

    template <typename M>
    [[gnu::always_inline]] static inline void Error(const M& message)
    {
        Detail::Line line;
        Detail::AppendText(line, message);
        Write(Engine::LogType::Error, {line.data(), line.size()});
    }

    template <typename M, typename T>
    [[gnu::always_inline]] static inline void Error(const M& message, const T& tag)
    {
        Detail::Line line;
        Detail::AppendTagged(line, message, tag);
        Write(Engine::LogType::Error, {line.data(), line.size()});
    }

    template <typename M, typename T>
    [[nodiscard]] static std::string FormatMessage(const M& message, const T& tag)
    {
        Detail::Line line;
        Detail::AppendTagged(line, message, tag);
        return fmt::to_string(line);
    }

    [[nodiscard]] static Engine::Logger& Logger() { return Engine::Debug::DefaultLogger(); }

private:
    static void Write(Engine::LogType type, std::string_view text);
};

} // namespace Corvane::Libraries::Logging
