#pragma once

#include <fmt/format.h>

#include <ostream>
#include <string>
#include <string_view>

namespace Engine {

// A setting that must never be seen in a log or a report: formatting and streaming print "***".
// Only Reveal() gives the value, for the one place that sends it.
class Secret final {
public:
    static constexpr std::string_view Mask = "***";

    Secret() = default;
    explicit Secret(std::string value) : _value(std::move(value)) {}

    [[nodiscard]] const std::string& Reveal() const noexcept { return _value; }
    [[nodiscard]] bool Empty() const noexcept { return _value.empty(); }

    friend bool operator==(const Secret& a, const Secret& b) noexcept { return a._value == b._value; }
    friend std::ostream& operator<<(std::ostream& stream, const Secret&) { return stream << Mask; }

private:
    std::string _value;
};

} // namespace Engine

template <>
struct fmt::formatter<Engine::Secret> : fmt::formatter<std::string_view> {
    template <typename FormatContext>
    auto format(const Engine::Secret&, FormatContext& context) const
    {
        return fmt::formatter<std::string_view>::format(Engine::Secret::Mask, context);
    }
};
