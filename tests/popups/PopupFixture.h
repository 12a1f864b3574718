#pragma once

#include "popups/PopupAnimatorController.h"
#include "popups/PopupBehaviour.h"
#include "popups/PopupManager.h"
#include "popups/PopupParentBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

// Popups of the tests: they note what they were asked, in the order it happened.
class PopupA : public Corvane::PopupController::PopupBehaviour {
public:
    PopupA() = default;
    PopupA(const PopupA&) = default;

    void OnOpenPopup(const Corvane::PopupController::PopupArgs& args) override
    {
        ReceivedArgs = args;
        ++OpenRequests;
        PopupBehaviour::OnOpenPopup(args);
    }
    void OnClosePopup() override
    {
        ++CloseRequests;
        PopupBehaviour::OnClosePopup();
    }

    Corvane::PopupController::PopupArgs ReceivedArgs;
    int OpenRequests = 0;
    int CloseRequests = 0;
};

// Derives from a popup class, so it must never be taken for one.
class PopupADerived final : public PopupA {
public:
    PopupADerived() = default;
    PopupADerived(const PopupADerived&) = default;
};

namespace PopupTests {

class PopupB final : public PopupA {
public:
    PopupB() = default;
    PopupB(const PopupB&) = default;
};

class PopupC final : public PopupA {
public:
    PopupC() = default;
    PopupC(const PopupC&) = default;
};

class NeverAdded final : public Corvane::PopupController::PopupBehaviour {
public:
    NeverAdded() = default;
    NeverAdded(const NeverAdded&) = default;
};

// A world with the game's popup manager and a parent that holds a PopupA in the scene and templates of
// PopupB and PopupC. Every popup has the shipped popup animator, so closes run their animation.
class PopupFixture : public testing::Test {
protected:
    static constexpr float FrameTime = 0.05F;

    // Builds the parent (woken when it is activated, with its children in place).
    Corvane::PopupController::PopupParentBehaviour& BuildParent(bool withPopups = true)
    {
        Engine::GameObject& root = world.CreateGameObject("Popups");
        root.SetActive(false);
        root.AddComponent<Engine::RectTransform>();
        auto& parent = root.AddComponent<Corvane::PopupController::PopupParentBehaviour>();
        if (withPopups) {
            Engine::GameObject& placed = root.CreateChild("PopupA");
            placed.SetActive(false);
            AddPopupParts(placed);
            placed.AddComponent<PopupA>();
            parent.SetPopupTemplates({&Template<PopupB>("PopupB"), &Template<PopupC>("PopupC")});
        }
        root.SetActive(true);
        return parent;
    }

    template <typename T>
    T& Template(const std::string& name)
    {
        Engine::GameObject& templ = world.CreateTemplate(name);
        AddPopupParts(templ);
        auto& rect = *templ.GetComponent<Engine::RectTransform>();
        rect.SetAnchoredPosition3D({12, 34, 5});
        rect.SetSizeDelta({300, 200});
        rect.SetLocalScale({2, 2, 1});
        return templ.AddComponent<T>();
    }

    static void AddPopupParts(Engine::GameObject& object)
    {
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Animator>().SetRuntimeAnimatorController(
            Corvane::PopupController::MakePopupAnimatorController(0.1F, 0.1F));
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            world.Step(FrameTime);
        }
    }

    // Child names of the parent in sibling order, active ones only.
    [[nodiscard]] std::vector<std::string> ShownInOrder(
        const Corvane::PopupController::PopupParentBehaviour& parent) const
    {
        std::vector<std::string> names;
        const Engine::Transform& node = parent.GetTransform();
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            const Engine::GameObject& child = node.GetChild(i).GetGameObject();
            if (child.ActiveSelf()) {
                names.push_back(child.Name());
            }
        }
        return names;
    }

    Engine::World world;
    Corvane::PopupController::PopupManager popups;
};

} // namespace PopupTests
