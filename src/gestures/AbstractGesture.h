#pragma once

#include "gestures/InputGesturesTouch.h"

#include "engine/core/Delegate.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <span>

namespace Engine {
class World;
}

namespace Corvane::InputGestures {

// The base of every touch-gesture recogniser: a small state machine that follows one or two fingers by
// id and tells its subscribers, through events, when the gesture is recognised, while it goes on and
// when it ends. Recognisers are plain objects; the InputGestures component of the scene feeds them the
// touches of every frame (see InputGestures.h for how a client sets one up).
//
// Positions are screen pixels with the origin at the lower-left corner and y up. Settings and read-outs
// named without "Pixels" are screen fractions: pixels divided by the longer screen side L, the same
// divisor for x and y. So in a landscape screen x runs from 0 to 1 and y from 0 to height / width.
//
// A recogniser measures with the clock and the screen of the world it was made for: the game clock in
// seconds (it stands still while the game is paused) and the screen size in pixels of the world's
// input. The world must outlive the recogniser, as it outlives every scene.
class AbstractGesture {
public:
    enum class State : std::int32_t {
        Ready = 0,
        Recognizing = 1,
        // A continuous gesture (swipe, pan, rotate, zoom) that has been recognised and is still followed.
        RecognizedAndRecognizing = 2,
        // The end state of a discrete gesture (press).
        Recognized = 3,
        Failed = 4,
    };

    // False means the client does not take input now, for example while a popup covers the play field.
    using InputEnabledCheck = Engine::Delegate<bool()>;

    virtual ~AbstractGesture() = default;
    AbstractGesture(const AbstractGesture&) = delete;
    AbstractGesture& operator=(const AbstractGesture&) = delete;

    // Called by the driver once per frame while fingers are down, and once more with an empty list in
    // the frame after the last finger is lifted. An override runs its own step and then this base step,
    // which returns a failed or completed gesture to Ready once no finger is down.
    virtual void ProcessTouches(std::span<const InputGesturesTouch> touches);

    [[nodiscard]] State CurrentState() const noexcept { return _state; }
    [[nodiscard]] bool IsRecognizedAndRecognizing() const noexcept { return _state == State::RecognizedAndRecognizing; }

    // The first touch in list order with this id, or null.
    [[nodiscard]] static const InputGesturesTouch* FindTouchById(std::span<const InputGesturesTouch> touches,
        std::int32_t id) noexcept;

    // Conversions between pixels and screen fractions with the screen size of the moment. The world
    // needs an input attached; its screen size is the one touch positions are measured in.
    [[nodiscard]] static float PixelsToScreenPercents(const Engine::World& world, float pixels);
    [[nodiscard]] static Engine::Vector2 PixelsToScreenPercents(const Engine::World& world,
        const Engine::Vector2& pixels);
    [[nodiscard]] static float ScreenPercentsToPixels(const Engine::World& world, float percents);
    // The screen size in pixels, and its longer side (at least one pixel, so conversions never divide
    // by zero while a window is minimised).
    [[nodiscard]] static Engine::Vector2 ScreenSizePixels(const Engine::World& world);
    [[nodiscard]] static float LongerScreenSide(const Engine::World& world);

protected:
    explicit AbstractGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck = {});

    // The check's answer, or true when the client gave none.
    [[nodiscard]] bool IsInputEnabled() const;
    // The game clock in seconds.
    [[nodiscard]] double Now() const noexcept;
    [[nodiscard]] const Engine::World& GetWorld() const noexcept { return _world; }
    [[nodiscard]] float PixelsToScreenPercents(float pixels) const { return PixelsToScreenPercents(_world, pixels); }
    [[nodiscard]] Engine::Vector2 PixelsToScreenPercents(const Engine::Vector2& pixels) const
    {
        return PixelsToScreenPercents(_world, pixels);
    }
    [[nodiscard]] float ScreenPercentsToPixels(float percents) const
    {
        return ScreenPercentsToPixels(_world, percents);
    }
    // Keeps an estimated pivot on the screen: below zero becomes zero, the size or beyond becomes size - 1.
    [[nodiscard]] Engine::Vector2 ClampToScreen(Engine::Vector2 pixels) const;

    State _state = State::Ready;

private:
    const Engine::World& _world;
    InputEnabledCheck _inputEnabledCheckDelegate;
};

} // namespace Corvane::InputGestures
