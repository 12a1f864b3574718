/*
 * Turns the engine's touches into one list per frame and passes it to the recognisers.
 * _processTouches remembers whether the previous list held a finger, which grants the single extra
 * pass with an empty list after the last lift.
 */
#include "gestures/InputGestures.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <stdexcept>
#include <utility>

namespace Corvane::InputGestures {

void InputGestures::AddGesture(std::shared_ptr<AbstractGesture> gesture)
{
    if (!gesture) {
        throw std::invalid_argument("InputGestures::AddGesture needs a gesture; make one before registering it");
    }
    _gestures.push_back(std::move(gesture));
}

void InputGestures::Update()
{
    const Engine::Input* input = GetWorld().FindService<Engine::Input>();
    _touches.clear();
    if (input != nullptr) {
        for (const Engine::Touch& touch : input->Touches()) {
            if (touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled) {
                continue;
            }
            if (touch.fromMouse && !SimulateTouchesInEditor) {
                continue;
            }
            _touches.emplace_back(touch);
        }
    }
    if (!_touches.empty() || _processTouches) {
        // A recogniser registered by a handler during the pass starts with the next frame.
        const std::size_t count = _gestures.size();
        // Indexing stays valid when a handler calls AddGesture and the vector reallocates;
        // iterators would not. The count taken beforehand keeps the newcomer out of this pass.
        for (std::size_t i = 0; i < count; ++i) {
            _gestures[i]->ProcessTouches(_touches);
        }
    }
    _processTouches = !_touches.empty();
}

} // namespace Corvane::InputGestures
