/*
 * Writes a sprite and a text to the two widgets of a pair, or switches their objects on or off.
 */
#include "ui_toolkit/ImageTextPair.h"

#include "engine/core/GameObject.h"

namespace Utils {

namespace {

void SetSprite(Engine::Image& image, const std::shared_ptr<Engine::Sprite>& sprite)
{
    // Compares the pointers, so a different Sprite object with the same picture is still set.
    if (image.GetSprite() != sprite) {
        image.SetSprite(sprite);
    }
}

} // namespace

void ImageTextPair::Set(const std::shared_ptr<Engine::Sprite>& sprite, std::string_view text) const
{
    // The image comes first: if only the label is missing, the sprite has already changed when the
    // next line throws.
    SetSprite(*Image, sprite);
    Text->SetText(text);
}

void ImageTextPair::TrySet(const std::shared_ptr<Engine::Sprite>& sprite, std::string_view text) const
{
    if (Engine::Image* image = Image.Get()) {
        SetSprite(*image, sprite);
    }
    if (Engine::Text* label = Text.Get()) {
        label->SetText(text);
    }
}

void ImageTextPair::SetActive(bool value) const
{
    if (Engine::Image* image = Image.Get()) {
        image->GetGameObject().SetActive(value);
    }
    if (Engine::Text* label = Text.Get()) {
        label->GetGameObject().SetActive(value);
    }
}

} // namespace Utils
