/*
 * Keeps a playable's inputs and their weights in two parallel vectors, which AddInput grows
 * together, so one index serves both and the indexed accessors reject an index past the end.
 */
#include "engine/anim/Playable.h"

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

void CheckIndex(std::size_t index, std::size_t count)
{
    if (index >= count) {
        throw std::out_of_range(
            "playable input " + std::to_string(index) + " does not exist; the playable has " + std::to_string(count));
    }
}

} // namespace

Playable::Playable(std::unique_ptr<PlayableBehaviour> behaviour) : _behaviour(std::move(behaviour)) {}

Playable& Playable::GetInput(std::size_t index)
{
    CheckIndex(index, _inputs.size());
    return _inputs[index];
}

float Playable::GetInputWeight(std::size_t index) const
{
    CheckIndex(index, _weights.size());
    return _weights[index];
}

void Playable::SetInputWeight(std::size_t index, float weight)
{
    CheckIndex(index, _weights.size());
    _weights[index] = weight;
}

Playable& Playable::AddInput(Playable input, float weight)
{
    _inputs.push_back(std::move(input));
    _weights.push_back(weight);
    // Points into the vector, so the next AddInput on this playable may leave it dangling.
    return _inputs.back();
}

} // namespace Engine
