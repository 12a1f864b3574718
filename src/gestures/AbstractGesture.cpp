/*
 * Holds the steps the recognisers share: the reset to Ready, the lookup by finger id, the
 * conversion between pixels and screen fractions, the input check and the clock. The screen size
 * is read from the world's input on every call, so results follow a resize, and a world without an
 * input makes them throw.
 */
#include "gestures/AbstractGesture.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

#include <stdexcept>

namespace Corvane::InputGestures {

namespace {

const Engine::Input& InputOf(const Engine::World& world)
{
    if (const Engine::Input* input = world.FindService<Engine::Input>()) {
        return *input;
    }
    throw std::logic_error(
        "A touch gesture needs the screen size of its world's input, and the world has none; attach an "
        "Engine::Input to the world before gestures are made or fed");
}

} // namespace

AbstractGesture::AbstractGesture(const Engine::World& world, InputEnabledCheck inputEnabledCheck)
    : _world(world), _inputEnabledCheckDelegate(std::move(inputEnabledCheck))
{
}

void AbstractGesture::ProcessTouches(std::span<const InputGesturesTouch> touches)
{
    // Both end states hold until the list is empty, so a finger that stays down cannot begin a
    // second attempt. The states still in progress are left alone, and the derived step must deal
    // with the empty list itself.
    if (touches.empty() && (_state == State::Recognized || _state == State::Failed)) {
        _state = State::Ready;
    }
}

const InputGesturesTouch* AbstractGesture::FindTouchById(std::span<const InputGesturesTouch> touches,
    std::int32_t id) noexcept
{
    for (const InputGesturesTouch& touch : touches) {
        if (touch.Id() == id) {
            return &touch;
        }
    }
    return nullptr;
}

Engine::Vector2 AbstractGesture::ScreenSizePixels(const Engine::World& world)
{
    const Engine::Input& input = InputOf(world);
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

float AbstractGesture::LongerScreenSide(const Engine::World& world)
{
    const Engine::Vector2 size = ScreenSizePixels(world);
    // On a 1920 by 1080 screen the divisor is 1920, so 96 pixels become 0.05 on either axis.
    return Engine::Mathf::Max(1.0F, Engine::Mathf::Max(size.x, size.y));
}

float AbstractGesture::PixelsToScreenPercents(const Engine::World& world, float pixels)
{
    return pixels / LongerScreenSide(world);
}

Engine::Vector2 AbstractGesture::PixelsToScreenPercents(const Engine::World& world, const Engine::Vector2& pixels)
{
    const float side = LongerScreenSide(world);
    return {pixels.x / side, pixels.y / side};
}

float AbstractGesture::ScreenPercentsToPixels(const Engine::World& world, float percents)
{
    return percents * LongerScreenSide(world);
}

bool AbstractGesture::IsInputEnabled() const { return !_inputEnabledCheckDelegate || _inputEnabledCheckDelegate(); }

double AbstractGesture::Now() const noexcept { return _world.GetTime().TimeSinceStart(); }

Engine::Vector2 AbstractGesture::ClampToScreen(Engine::Vector2 pixels) const
{
    const Engine::Vector2 size = ScreenSizePixels(_world);
    if (pixels.x < 0.0F) {
        pixels.x = 0.0F;
    }
    if (pixels.y < 0.0F) {
        pixels.y = 0.0F;
    }
    if (pixels.x >= size.x) {
        // Pixel positions end at size - 1: on a width of 1080, x = 1080 becomes 1079. This runs
        // after the lower bound, so a width of zero yields -1.
        pixels.x = size.x - 1.0F;
    }
    if (pixels.y >= size.y) {
        pixels.y = size.y - 1.0F;
    }
    return pixels;
}

} // namespace Corvane::InputGestures
