#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"

namespace Utils {

// Makes the links of a rich-text label (<link="https://…">terms</link>) open in the browser when
// clicked. Only web addresses are opened.
class OpenHyperlinks final : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    OpenHyperlinks() = default;
    OpenHyperlinks(const OpenHyperlinks&) = default;

    void Awake() override;
    void Start() override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    // The link id under a screen point, or empty.
    [[nodiscard]] std::string LinkAt(const Engine::Vector2& screenPoint) const;

private:
    Engine::Ref<Engine::Text> pTextLabel;
    Engine::Ref<Engine::Canvas> pCanvas;
    // The canvas's camera; none for a canvas drawn over the screen, which is what canvases are here.
    Engine::Ref<Engine::Camera> pCamera;
};

} // namespace Utils
