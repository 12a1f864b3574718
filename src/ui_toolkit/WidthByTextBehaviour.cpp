/*
 * Sets the rectangle's width from the label's rendered bounds on every update, so text changes
 * need no notice. Without a label or a RectTransform it does nothing.
 */
#include "ui_toolkit/WidthByTextBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Utils {

void WidthByTextBehaviour::Start() { _text = GetGameObject().GetComponent<Engine::Text>(); }

void WidthByTextBehaviour::Update()
{
    auto* rect = dynamic_cast<Engine::RectTransform*>(&GetTransform());
    Engine::Text* label = _text.Get();
    if (rect == nullptr || label == nullptr) {
        return;
    }
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, label->RenderedBounds().width + 1.0F);
}

} // namespace Utils
