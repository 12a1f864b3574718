#pragma once

#include "gestures/AbstractGesture.h"
#include "gestures/InputGesturesTouch.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

#include "engine/math/MathTestSupport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane::InputGestures {

inline void PrintTo(AbstractGesture::State state, std::ostream* out)
{
    using State = AbstractGesture::State;
    switch (state) {
    case State::Ready: *out << "Ready"; return;
    case State::Recognizing: *out << "Recognizing"; return;
    case State::RecognizedAndRecognizing: *out << "RecognizedAndRecognizing"; return;
    case State::Recognized: *out << "Recognized"; return;
    case State::Failed: *out << "Failed"; return;
    }
    *out << "State(" << static_cast<int>(state) << ")";
}

namespace Testing {

using State = AbstractGesture::State;
using Touches = std::vector<InputGesturesTouch>;

inline InputGesturesTouch Finger(std::int32_t id, float x, float y) { return {id, Engine::Vector2(x, y)}; }

// One frame of a recogniser's life: how far the clock moves first, then the touches it is fed.
struct Frame {
    Touches touches;
    double advance = 0.125;
};

// A world with an input whose screen is 1000 x 500 pixels unless a test says otherwise, so a screen
// fraction of 1 is 1000 pixels. The clock moves only when a test advances it.
class GestureWorld {
public:
    explicit GestureWorld(int width = 1000, int height = 500)
    {
        _input.Attach(_world);
        _input.SetScreenSize(width, height);
    }

    [[nodiscard]] Engine::World& World() noexcept { return _world; }
    [[nodiscard]] Engine::Input& Input() noexcept { return _input; }

    // Steps the world in pieces its frame clock takes whole (it cuts frames longer than a third of a
    // second); quarter and eighth seconds add up exactly.
    void Advance(double seconds)
    {
        while (seconds > 0.0) {
            const double step = seconds < 0.25 ? seconds : 0.25;
            _world.Step(static_cast<float>(step));
            seconds -= step;
        }
    }

    // Feeds the frames one by one and returns the state after each.
    std::vector<State> Run(AbstractGesture& gesture, const std::vector<Frame>& frames)
    {
        std::vector<State> states;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            Advance(frames[i].advance);
            _frame = static_cast<int>(i);
            gesture.ProcessTouches(frames[i].touches);
            states.push_back(gesture.CurrentState());
        }
        return states;
    }

    // The index of the frame being fed, for handlers that note when they ran.
    [[nodiscard]] int CurrentFrame() const noexcept { return _frame; }

private:
    Engine::World _world;
    Engine::Input _input;
    int _frame = -1;
};

// Notes the events of a continuous gesture as "<frame><letter>": R recognised, D dragging, C complete,
// and lets a test look at the gesture as each handler saw it.
template <typename Gesture>
class EventRecorder {
public:
    using Look = std::function<std::string(const Gesture&)>;

    EventRecorder(GestureWorld& world, Gesture& gesture, Look look = nullptr) : _world(world), _look(std::move(look))
    {
        gesture.GestureRecognizedEvent += [this](Gesture& g) { Note(g, 'R'); };
        gesture.GestureDraggingEvent += [this](Gesture& g) { Note(g, 'D'); };
        gesture.GestureCompleteEvent += [this](Gesture& g) { Note(g, 'C'); };
    }
    [[nodiscard]] const std::string& Events() const noexcept { return _events; }
    // What the look saw at each event, in order.
    [[nodiscard]] const std::vector<std::string>& Looks() const noexcept { return _looks; }

private:
    void Note(const Gesture& gesture, char what)
    {
        if (!_events.empty()) {
            _events += ' ';
        }
        _events += std::to_string(_world.CurrentFrame()) + what;
        if (_look) {
            _looks.push_back(_look(gesture));
        }
    }

    GestureWorld& _world;
    Look _look;
    std::string _events;
    std::vector<std::string> _looks;
};

// An input check that answers from a list, one answer per frame of GestureWorld::Run; an empty list
// always says yes.
inline AbstractGesture::InputEnabledCheck AnswersPerFrame(const GestureWorld& world, std::vector<bool> answers)
{
    return [&world, answers = std::move(answers)] {
        return answers.empty() || answers.at(static_cast<std::size_t>(world.CurrentFrame()));
    };
}

} // namespace Testing
} // namespace Corvane::InputGestures
