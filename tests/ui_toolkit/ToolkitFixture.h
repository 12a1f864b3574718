#pragma once

#include "engine/ui/UiFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "ui_toolkit/DefaultLayoutElementAnimator.h"
#include "ui_toolkit/ILayoutElementHandler.h"
#include "ui_toolkit/ILayoutElementInitiator.h"

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Toolkit::Testing {

using namespace Engine;

struct Item {
    std::string text;
    friend std::ostream& operator<<(std::ostream& stream, const Item& item) { return stream << item.text; }
};
using ItemRef = std::shared_ptr<Item>;

[[nodiscard]] inline std::vector<ItemRef> MakeItems(int count)
{
    std::vector<ItemRef> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(std::make_shared<Item>(Item{"item " + std::to_string(i)}));
    }
    return items;
}

// A list row that remembers what it was given.
class Row : public Behaviour, public Utils::LayoutAnimator::ILayoutElementInitiator<ItemRef> {
public:
    Row() = default;
    Row(const Row&) = default;
    void Init(const ItemRef& initialArgument) override
    {
        item = initialArgument;
        shownText = item ? item->text : std::string();
        ++inits;
    }
    ItemRef item;
    std::string shownText;
    int inits = 0;
};

// A handler whose answers the test sets. It writes down what it is told, with the item its row shows,
// into a record that the copies of a template share.
class ScriptedHandler : public Behaviour, public Utils::LayoutAnimator::ILayoutElementHandler {
public:
    ScriptedHandler() = default;
    ScriptedHandler(const ScriptedHandler&) = default;
    void OnAddedToLayoutGroup() override { events->push_back("added " + RowText()); }
    void OnRemovedFromLayoutGroup() override { events->push_back("removed " + RowText()); }
    bool IsReusable() override { return reusable; }
    bool IsAnimating() override { return animating; }
    std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
    bool reusable = true;
    bool animating = false;

private:
    std::string RowText() const
    {
        const Row* row = GetGameObject().GetComponent<Row>();
        return row != nullptr ? row->shownText : std::string();
    }
};

// A vertical scroll list: a 200 × 200 viewport at (100, 100) on the screen, over a content rectangle
// anchored at its top whose layout group stacks 200 × 50 rows from the top. In the content's
// coordinates row i spans y from -50 (i + 1) to -50 i, and the viewport y from -200 to 0 plus the
// scroll position.
class ListFixture : public Engine::Testing::UiFixture {
public:
    ListFixture()
    {
        world.SetService(&input);
        world.SetService(&screen);
        viewport = &Box("Viewport", 100, 100, 200, 200);
        viewport->GetGameObject().AddComponent<Image>();
        viewport->GetGameObject().AddComponent<RectMask2D>();
        content = &Box(*viewport, "Content", 0, 0, 200, 2000);
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition(Vector2::zero);
        auto& layout = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        layout.SetChildControlWidth(false);
        layout.SetChildControlHeight(false);
        layout.SetChildForceExpandWidth(false);
        layout.SetChildForceExpandHeight(false);
        scroll = &viewport->GetGameObject().AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        scroll->SetInertia(false);

        GameObject& templ = world.CreateTemplate("Row");
        auto& rect = templ.AddComponent<RectTransform>();
        rect.SetSizeDelta({200, 50});
        row = &templ.AddComponent<Row>();
    }

    // A scripted handler on the template, so every visual gets one.
    ScriptedHandler& ScriptTemplate() { return row->GetGameObject().AddComponent<ScriptedHandler>(); }

    // The template fades through an animator with the default handler's states.
    void AnimateTemplate(float seconds)
    {
        GameObject& templ = row->GetGameObject();
        templ.AddComponent<CanvasGroup>();
        templ.AddComponent<Animator>().SetRuntimeAnimatorController(
            Utils::LayoutAnimator::DefaultLayoutElementAnimator::CreateFadeController(seconds));
    }

    // Scrolls so that the viewport's top edge is `y` below the content's top.
    void ScrollTo(float y) { content->SetAnchoredPosition({0.0F, y}); }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Row* row = nullptr;
    LogCapture logs;
};

} // namespace Toolkit::Testing
