#pragma once

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <string_view>

namespace Engine::Detail {

// Formats a fixed list of float components as "prefix(a, b, c)". A plain "{}" uses the type's default
// precision; any float format given ("{:.4f}", "{:g}") applies to every component.
template <std::size_t Count>
class ComponentFormatter {
public:
    constexpr ComponentFormatter(std::string_view prefix, int defaultPrecision) noexcept
        : _prefix(prefix), _defaultPrecision(defaultPrecision)
    {
    }

    constexpr auto parse(fmt::format_parse_context& ctx)
    {
        const auto* it = ctx.begin();
        _hasFormat = it != ctx.end() && *it != '}';
        return _hasFormat ? _component.parse(ctx) : it;
    }

    template <typename FormatContext>
    auto Format(const std::array<float, Count>& components, FormatContext& ctx) const
    {
        auto out = fmt::format_to(ctx.out(), "{}(", _prefix);
        for (std::size_t i = 0; i < Count; ++i) {
            if (i > 0) {
                out = fmt::format_to(out, ", ");
            }
            if (_hasFormat) {
                ctx.advance_to(out);
                out = _component.format(components[i], ctx);
            } else {
                out = fmt::format_to(out, "{:.{}f}", components[i], _defaultPrecision);
            }
        }
        return fmt::format_to(out, ")");
    }

private:
    fmt::formatter<float> _component;
    std::string_view _prefix;
    int _defaultPrecision;
    bool _hasFormat = false;
};

} // namespace Engine::Detail
