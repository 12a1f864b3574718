#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// The state colours a control puts on its target graphic.
struct ColorBlock final {
    Color normalColor = Color::white;
    Color highlightedColor{0.96F, 0.96F, 0.96F, 1.0F};
    Color pressedColor{0.78F, 0.78F, 0.78F, 1.0F};
    Color selectedColor{0.96F, 0.96F, 0.96F, 1.0F};
    Color disabledColor{0.78F, 0.78F, 0.78F, 0.5F};
    float colorMultiplier = 1.0F;
};

// Base of the controls: whether it takes input at all (its own switch and the canvas groups above it
// must both allow it), and how its state shows on its target graphic.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    ~Selectable() override = default;

    [[nodiscard]] bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value) noexcept { _interactable = value; }
    // The switch and every enabled canvas group above allow input.
    [[nodiscard]] bool IsInteractable() const;

    [[nodiscard]] Graphic* TargetGraphic() const noexcept { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    [[nodiscard]] Transition GetTransition() const noexcept { return _transition; }
    void SetTransition(Transition transition) noexcept { _transition = transition; }
    [[nodiscard]] const ColorBlock& Colors() const noexcept { return _colors; }
    void SetColors(const ColorBlock& colors) noexcept { _colors = colors; }

    [[nodiscard]] SelectionState CurrentSelectionState() const;
    [[nodiscard]] bool IsPressed() const noexcept { return _pointerDown && _pointerInside; }
    void Select();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void ApplyTransition();

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    bool _pointerDown = false;
    bool _pointerInside = false;
    bool _hasSelection = false;
};

} // namespace Engine
