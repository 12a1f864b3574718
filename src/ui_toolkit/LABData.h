#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace Utils::LayoutAnimator {

// An item of the layout animator's test list; an item is its object, so two items with the same text
// are still two rows.
class LABData final {
public:
    LABData() = default;
    explicit LABData(std::string text) : Text(std::move(text)) {}

    std::string Text = "This is LABData";

    friend std::ostream& operator<<(std::ostream& stream, const LABData& data) { return stream << data.Text; }
};

using LABDataRef = std::shared_ptr<LABData>;

} // namespace Utils::LayoutAnimator
