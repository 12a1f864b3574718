/*
 * Spends items from a stock one at a time and gives the stock a text form.
 */
#include "player/Consumable.h"

#include <stdexcept>

namespace Game::Model::Player {

void Consumable::Use()
{
    // The constructors accept a negative count unchecked; it is refused here just like zero.
    if (_count <= 0) {
        throw std::logic_error("no consumable to use " + _code);
    }
    --_count;
}

std::string Consumable::ToString() const { return "{code: " + _code + ",count: " + std::to_string(_count) + "}"; }

} // namespace Game::Model::Player
