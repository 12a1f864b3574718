#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A small tree in the world's first scene: Root/Middle/Leaf, with an inactive root beside it.
struct Tree {
    explicit Tree(Engine::World& world)
        : root(world.CreateGameObject("Root"))
        , middle(root.CreateChild("Middle"))
        , leaf(middle.CreateChild("Leaf"))
        , off(world.CreateGameObject("Off"))
    {
        off.SetActive(false);
    }
    Engine::GameObject& root;
    Engine::GameObject& middle;
    Engine::GameObject& leaf;
    Engine::GameObject& off;

    // Asking keeps the answers that the change must then make stale.
    void ReadAll() const
    {
        for (const Engine::GameObject* object : {&root, &middle, &leaf, &off}) {
            (void)object->ActiveInHierarchy();
        }
    }
};

// Whether an object is active in the hierarchy is kept between calls; every change of a switch above it,
// of where it hangs or of its scene's load must reach the answers kept below.
TEST(GameObjectActivity, KeptAnswersFollowEveryChangeAbove)
{
    struct Change {
        const char* what = nullptr;
        // Returns the object whose answer is checked.
        std::function<Engine::GameObject&(Engine::World&, Tree&)> apply;
        bool active = false;
    };
    const std::vector<Change> changes = {{"the root switched off", [](auto&, Tree& t) -> auto& {t.root.SetActive(false);
    return t.leaf;
}
, false
} // namespace
, {"the root switched off and on again", [](auto&, Tree& t) -> auto& {t.root.SetActive(false);
(void)t.leaf.ActiveInHierarchy();
t.root.SetActive(true);
return t.leaf;
}
, true
}
, {"the middle switched off while the leaf is off itself", [](auto&, Tree& t) -> auto& {t.leaf.SetActive(false);
(void)t.leaf.ActiveInHierarchy();
t.middle.SetActive(false);
t.leaf.SetActive(true);
return t.leaf;
}
, false
}
,
    {"the middle put under an inactive root",
        [](auto&, Tree& t) -> auto& {t.middle.GetTransform().SetParent(&t.off.GetTransform());
return t.leaf;
}
, false
}
, {"the middle taken out from under an inactive root", [](auto&, Tree& t) -> auto& {t.root.SetActive(false);
(void)t.leaf.ActiveInHierarchy();
t.middle.GetTransform().SetParent(nullptr);
return t.leaf;
}
, true
}
, {"an inactive root switched on", [](auto&, Tree& t) -> auto& {Engine::GameObject& below = t.off.CreateChild("Below");
(void)below.ActiveInHierarchy();
t.off.SetActive(true);
return below;
}
, true
}
,
    {"a copy hung under an inactive root",
        [](Engine::World& w, Tree& t) -> auto& {return w.Instantiate(t.middle, &t.off.GetTransform()).Child(0);
}
, false
}
,
    {"a copy of an inactive root's child hung under an active one",
        [](Engine::World& w, Tree& t) -> auto& {Engine::GameObject& below = t.off.CreateChild("Below");
(void)below.ActiveInHierarchy();
return w.Instantiate(t.off, &t.root.GetTransform()).Child(0);
}
, false
}
,
    {"a copy of a template, whose store never wakes",
        [](Engine::World& w, Tree&) -> auto& {
                                        Engine::GameObject& original = w.CreateTemplate("Template").CreateChild("Part");
(void)original.ActiveInHierarchy();
return w.Instantiate(original.GetTransform().Parent()->GetGameObject()).Child(0);
}
, true
}
, {"a child created under an inactive root", [](auto&, Tree& t) -> auto& {return t.off.CreateChild("New");
}
, false
}
,
    {"a root kept across a load that unloads its scene",
        [](Engine::World& w, Tree& t) -> auto& {w.RegisterScene("Next", [](Engine::Scene&) {});
w.DontDestroyOnLoad(t.root);
w.LoadSceneAsync("Next", Engine::LoadSceneMode::Single);
w.Step(0.02F);
return t.leaf;
}
, true
}
,
}
;
for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Engine::World world;
    Tree tree(world);
    tree.ReadAll();
    const Engine::GameObject& checked = change.apply(world, tree);
    EXPECT_EQ(checked.ActiveInHierarchy(), change.active);
}
}

// Objects made while their scene is built are asked about then (a builder wires them together); once the
// scene counts as loaded they are active.
TEST(GameObjectActivity, ObjectsOfASceneWakeWhenItHasLoaded)
{
    Engine::World world;
    Engine::GameObject* leaf = nullptr;
    bool activeWhileBuilt = true;
    world.RegisterScene("Level", [&](Engine::Scene& scene) {
        leaf = &scene.CreateGameObject("Root").CreateChild("Leaf");
        activeWhileBuilt = leaf->ActiveInHierarchy();
    });
    world.LoadSceneAsync("Level", Engine::LoadSceneMode::Additive);
    world.Step(0.02F);
    ASSERT_NE(leaf, nullptr);
    EXPECT_FALSE(activeWhileBuilt);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
}

} // namespace
