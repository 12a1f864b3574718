/*
 * Compares two aspect ratios and sets the canvas scaler to one extreme or the other, never to a
 * blend. Update compares the current size with the last one matched, so the scaler is written only
 * after a change.
 */
#include "ui_toolkit/CanvasAspectMatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Utils {

float CanvasAspectMatcher::MatchFor(const Engine::Vector2& screenSize, const Engine::Vector2& referenceResolution)
{
    // Keeps a height of zero out of the divisions below.
    if (screenSize.y <= 0.0F || referenceResolution.y <= 0.0F) {
        return 0.0F;
    }
    // With a 1080 x 1920 reference (0.56), a 1920 x 1080 screen (1.78) gives 1 and a 1080 x 2400
    // screen (0.45) gives 0.
    return screenSize.x / screenSize.y > referenceResolution.x / referenceResolution.y ? 1.0F : 0.0F;
}

Engine::Vector2 CanvasAspectMatcher::ScreenSize() const
{
    if (const auto* canvas = GetGameObject().GetComponent<Engine::Canvas>()) {
        return canvas->ScreenSize();
    }
    if (const auto* screen = GetWorld().FindService<Engine::Screen>()) {
        return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
    }
    return {static_cast<float>(Engine::Screen::DefaultWidth), static_cast<float>(Engine::Screen::DefaultHeight)};
}

void CanvasAspectMatcher::Match()
{
    auto* scaler = GetGameObject().GetComponent<Engine::CanvasScaler>();
    if (scaler == nullptr) {
        // The size is not recorded here, so Update can still match a scaler that is added later.
        return;
    }
    _matchedScreen = ScreenSize();
    scaler->SetMatchWidthOrHeight(MatchFor(_matchedScreen, scaler->ReferenceResolution()));
}

void CanvasAspectMatcher::Update()
{
    if (ScreenSize() != _matchedScreen) {
        Match();
    }
}

} // namespace Utils
