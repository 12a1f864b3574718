#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

#include <array>
#include <memory>

namespace Engine {

// A sprite (or, without one, a flat colour) over the element's rectangle. Sliced drawing keeps the
// sprite's border unstretched (panels and buttons of any size from one small picture); filled
// drawing shows only a part of the sprite (bars).
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    Image() = default;
    Image(const Image&) = default;

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const noexcept { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) noexcept
    {
        if (sprite != _sprite) {
            _sprite = std::move(sprite);
            MarkLayoutChanged();
        }
    }
    [[nodiscard]] Type GetType() const noexcept { return _type; }
    void SetType(Type type) noexcept { SetLayoutValue(_type, type); }
    // Simple and filled images keep the sprite's proportions inside the rectangle.
    [[nodiscard]] bool PreserveAspect() const noexcept { return _preserveAspect; }
    void SetPreserveAspect(bool value) noexcept { SetMeshValue(_preserveAspect, value); }
    [[nodiscard]] bool FillCenter() const noexcept { return _fillCenter; }
    void SetFillCenter(bool value) noexcept { SetMeshValue(_fillCenter, value); }
    [[nodiscard]] FillMethod GetFillMethod() const noexcept { return _fillMethod; }
    void SetFillMethod(FillMethod method) noexcept { SetMeshValue(_fillMethod, method); }
    // 0 fills from the left (or the bottom), 1 from the right (or the top).
    [[nodiscard]] int FillOrigin() const noexcept { return _fillOrigin; }
    void SetFillOrigin(int origin) noexcept { SetMeshValue(_fillOrigin, origin == 0 ? 0 : 1); }
    [[nodiscard]] float FillAmount() const noexcept { return _fillAmount; }
    void SetFillAmount(float amount) noexcept
    {
        SetMeshValue(_fillAmount, amount < 0.0F ? 0.0F : (amount > 1.0F ? 1.0F : amount));
    }
    // Scales the border of a sliced sprite.
    [[nodiscard]] float PixelsPerUnitMultiplier() const noexcept { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value) noexcept
    {
        SetMeshValue(_pixelsPerUnitMultiplier, value > 0.01F ? value : 0.01F);
    }

    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) override;

    // The sprite's size for simple images; the border's for sliced ones.
    [[nodiscard]] float PreferredWidth() const override;
    [[nodiscard]] float PreferredHeight() const override;

private:
    // Sprite pixels to canvas units.
    [[nodiscard]] float PixelsPerUnit() const noexcept;
    void PopulateSimple(UiMesh& mesh, const Rect& rect) const;
    void PopulateSliced(UiMesh& mesh, const Rect& rect) const;
    void PopulateFilled(UiMesh& mesh, const Rect& rect) const;
    [[nodiscard]] Rect AspectFitted(const Rect& rect) const;
    // The part of the whole picture that holds pixels, as fractions of its width and height: all of it
    // unless the sprite is trimmed.
    [[nodiscard]] std::array<Vector2, 2> DrawnFractions() const noexcept;

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0F;
    float _pixelsPerUnitMultiplier = 1.0F;
};

} // namespace Engine
