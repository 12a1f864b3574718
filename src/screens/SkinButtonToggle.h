#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

class StateMachineComponent;

namespace Engine {
class Image;
class Text;
} // namespace Engine

// The looks of a shop skin button: its price beside a coin while the skin is for sale, "Select" once it is
// the player's, and "Deselect" on a card that stands out while the skin is worn, so that the one button
// that takes a skin off is never mistaken for one that puts a skin on. The looks are the states "price",
// "owned" and "worn" of the button's state machine, which says what each one shows, hides and paints.
class SkinButtonToggle final : public Engine::Behaviour {
public:
    static constexpr std::string_view PriceState = "price";
    static constexpr std::string_view OwnedState = "owned";
    static constexpr std::string_view WornState = "worn";
    static constexpr std::string_view SelectText = "Select";
    static constexpr std::string_view DeselectText = "Deselect";

    // Scene set-up.
    Engine::Ref<Engine::Text> Price;
    Engine::Ref<Engine::Image> Coins;
    Engine::Ref<Engine::Text> Toggle;
    Engine::Ref<StateMachineComponent> States;

    SkinButtonToggle() = default;
    // Out of line: the handles' types are complete only there.
    SkinButtonToggle(const SkinButtonToggle& other);

    // The price look.
    void Init();
    // Owned and worn: pressing it takes the skin off.
    void SetSelect();
    // Owned, not worn: pressing it puts the skin on.
    void SetDeselected();

private:
    void Owned(std::string_view state, std::string_view caption);
};
