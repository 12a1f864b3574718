/*
 * Builds the real game scene without drawing it and checks that its parts fit together: item
 * templates, lanes, sorting orders, pictures, animation clips, screens and controls. The fixture
 * registers the loaders and services, requests the scene and steps the world once, so each test
 * starts with a scene already built. Tests then look objects up by type with Find and compare
 * settings that different parts of the game must agree on. Some step the world further to see what
 * happens with time, with another screen size or after a second load. Exceptions logged on the way
 * are gathered by capture, which two of the tests inspect.
 */
#include "app/game/SceneNames.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Finisher.h"
#include "gameplay/Floatable.h"
#include "gameplay/Hurtable.h"
#include "gameplay/Lane.h"
#include "gameplay/LaneItemPlacer.h"
#include "gameplay/MoveBehaviour.h"
#include "gameplay/Pickable.h"
#include "gameplay/Player.h"
#include "gameplay/RandomOneGenerator.h"
#include "gameplay/RunControlsVisibility.h"
#include "gameplay/Runway.h"
#include "gameplay/SingleOneGenerator.h"
#include "popups/PopupManager.h"
#include "scenes/RunnerControls.h"
#include "scenes/RunnerTemplates.h"
#include "scenes/SceneBuilders.h"
#include "screens/MainScreen.h"
#include "support/PresentationFixture.h"
#include "ui_toolkit/CanvasAspectMatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using ::testing::IsEmpty;

class GameSceneTest : public ::testing::Test {
protected:
    // The order matters: loaders, presentation, physics and input are in place before the scene is
    // requested, because building it may use them. The step of a sixtieth of a second then lets
    // the requested load happen before a test body looks for objects.
    GameSceneTest()
    {
        Engine::RegisterRenderLoaders(store);
        Engine::RegisterAudioClipLoader(store);
        presentation = std::make_unique<Testing::PresentationFixture>(world, store);
        world.SetService(&physics);
        input.Attach(world);
        world.SetService(&input);
        world.RegisterScene(SceneNames::GameScene, Scenes::BuildGameScene);
        world.LoadSceneAsync(SceneNames::GameScene);
        world.Step(1.0F / 60.0F);
    }
    ~GameSceneTest() override
    {
        // The presentation was built on the world and the store, so it goes first. Physics is
        // declared after the world and is therefore destroyed before it, so the world must drop
        // its pointer while both are still alive.
        presentation.reset();
        world.SetService<Engine::Physics>(nullptr);
        world.SetService<Engine::Input>(nullptr);
    }

    // Throws instead of returning null, so a missing object fails the test with the name of its
    // type, and callers can use the reference without a check.
    template <typename T>
    T& Find()
    {
        T* found = world.FindObjectOfType<T>(true);
        if (found == nullptr) {
            throw std::logic_error(std::string("the game scene has no ") + typeid(T).name());
        }
        return *found;
    }

    // Every template a kind's generator can copy.
    static std::vector<LaneItem*> TemplatesOf(LaneItemGenerator& generator)
    {
        // The pointers still belong to the generator. One may be null if a template was not set,
        // which is why the test of the kinds asserts each one. A generator of neither type gives
        // an empty list.
        std::vector<LaneItem*> templates;
        if (auto* single = dynamic_cast<SingleOneGenerator*>(&generator)) {
            templates.push_back(single->Template.Get());
        } else if (auto* random = dynamic_cast<RandomOneGenerator*>(&generator)) {
            for (const auto& templ : random->Templates) {
                templates.push_back(templ.Get());
            }
        }
        return templates;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine::LogCapture capture;
    Engine::ResourceStore store;
    Engine::Input input;
    Engine::World world;
    // Needs a finished world to be constructed from, so it has to stay below it.
    Engine::Physics physics{world};
    // The scene's session and screens reach the managers through it.
    std::unique_ptr<Testing::PresentationFixture> presentation;
};

TEST_F(GameSceneTest, EveryKindHasAGeneratorWhoseTemplatesMakeThatKind)
{
    enum class Expect { Pickable, FloatingPickable, Hurtable, FloatingHurtable, Finisher };
    // What each kind's templates must be. The floating kinds differ from the plain ones only in
    // having a Floatable component.
    const std::vector<std::pair<LaneItemType, Expect>> kinds{{LaneItemType::Coin, Expect::Pickable},
        {LaneItemType::FloatingCoin, Expect::FloatingPickable}, {LaneItemType::Hole, Expect::Hurtable},
        {LaneItemType::HP, Expect::Pickable}, {LaneItemType::CoinMagnet, Expect::Pickable},
        {LaneItemType::Wasabi, Expect::Pickable}, {LaneItemType::Shield, Expect::Pickable},
        {LaneItemType::ObstacleOne, Expect::Hurtable}, {LaneItemType::FloatingObstacle, Expect::FloatingHurtable},
        {LaneItemType::FinishLine, Expect::Finisher}};
    const LaneItemPlacer& placer = Find<LaneItemPlacer>();
    // Ten generators for ten different kinds, together with the search for each kind below, leaves
    // no room for a second generator of one kind or for a kind that is not in the table.
    ASSERT_EQ(placer.Generators.size(), kinds.size());
    bool severalLooks = false;
    for (const auto& [kind, expect] : kinds) {
        // The init-capture makes a copy of kind, since C++17 does not let a lambda capture a
        // structured binding by its name.
        const auto entry = std::find_if(placer.Generators.begin(), placer.Generators.end(),
            [kind = kind](const LaneItemGeneratorType& g) { return g.LaneItemType == kind; });
        ASSERT_NE(entry, placer.Generators.end()) << static_cast<int>(kind);
        ASSERT_TRUE(entry->LaneItemGenerator);
        const auto templates = TemplatesOf(*entry->LaneItemGenerator);
        // Stays true once any generator has offered more than one template, for the check after
        // the loop.
        severalLooks = severalLooks || templates.size() > 1;
        for (LaneItem* templ : templates) {
            ASSERT_NE(templ, nullptr);
            const Engine::GameObject& object = templ->GetGameObject();
            const std::string name = object.Name();
            const bool floating = object.GetComponent<Floatable>() != nullptr;
            switch (expect) {
            case Expect::Pickable:
            case Expect::FloatingPickable:
                ASSERT_NE(dynamic_cast<Pickable*>(templ), nullptr) << name;
                EXPECT_EQ(dynamic_cast<Pickable*>(templ)->Type, kind) << name;
                EXPECT_GT(dynamic_cast<Pickable*>(templ)->Amount, 0.0F) << name;
                // Comparing the two booleans checks both directions: a floating coin must have
                // Floatable, and a plain coin must not.
                EXPECT_EQ(floating, expect == Expect::FloatingPickable) << name;
                break;
            case Expect::Hurtable:
            case Expect::FloatingHurtable:
                ASSERT_NE(dynamic_cast<Hurtable*>(templ), nullptr) << name;
                EXPECT_EQ(dynamic_cast<Hurtable*>(templ)->Type, kind) << name;
                // A hole's Damage is left out of this check; for the other hurtful kinds anything
                // below 1 fails.
                if (kind != LaneItemType::Hole) {
                    EXPECT_GE(dynamic_cast<Hurtable*>(templ)->Damage, 1.0F) << name << " takes whole health points";
                }
                EXPECT_EQ(floating, expect == Expect::FloatingHurtable) << name;
                break;
            case Expect::Finisher: EXPECT_NE(dynamic_cast<Finisher*>(templ), nullptr) << name; break;
            }
            // Holds for every kind, whatever the switch above checked: an item is touched through
            // a trigger and sorted as one group.
            const auto* trigger = object.GetComponent<Engine::Collider>();
            ASSERT_NE(trigger, nullptr) << name;
            EXPECT_TRUE(trigger->IsTrigger) << name;
            EXPECT_NE(object.GetComponent<Engine::SortingGroup>(), nullptr) << name;
            EXPECT_EQ(object.GetTransform().LocalRotation(), Engine::Quaternion::identity)
                << name << ": placement moves items along their own axes";
        }
    }
    EXPECT_TRUE(severalLooks) << "at least one kind comes in several looks";
}

TEST_F(GameSceneTest, LanesMatchTheRunnersRowsAndHoldWholeColumns)
{
    const Runway& runway = Find<Runway>();
    const MoveBehaviour& runner = Find<MoveBehaviour>();
    ASSERT_GE(runway.Lanes().size(), 2U);
    const Lane& lane = *runway.Lanes().front();
    // The lane's height must equal the distance the runner can cover in z, or the rows drawn and
    // the rows run in would drift apart.
    EXPECT_FLOAT_EQ(lane.SegmentHeight, runner.MaxBounds.z - runner.MinBounds.z);
    // The lane's width counted in columns. A width of 12.5 columns would round to 13 and fail,
    // while the float comparison still forgives tiny rounding errors.
    const float columns = lane.LaneWidth() / Scenes::RunnerTemplates::ColumnDistance;
    EXPECT_FLOAT_EQ(columns, std::round(columns));
    EXPECT_GE(runner.MinJumpTime, 0.1F);
    // The shortest jump must be strictly shorter than the longest, and the same goes for the
    // starting and the top velocity, so that there is a range to move through.
    EXPECT_LT(runner.MinJumpTime, runner.MaxJumpTime);
    EXPECT_LT(Scenes::RunnerTemplates::StartVelocity, Scenes::RunnerTemplates::MaxVelocity);
}

TEST_F(GameSceneTest, TheMatDrawsUnderTheRunnerAndTheItemsAndOverTheBackdrop)
{
    // The runner's order runs from 8 in the nearest row to 0 in the farthest, the items' from 1 up.
    const Runway& runway = Find<Runway>();
    int matOrder = 0;
    for (const auto& lane : runway.Lanes()) {
        const auto* renderer = lane->GetGameObject().GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // The runner goes down to 0 and items start at 1, so any negative order puts the mat
        // beneath both.
        EXPECT_LT(renderer->SortingOrder(), 0);
        // Keeps the order of the last lane visited, which the backdrop layers are compared with
        // below.
        matOrder = renderer->SortingOrder();
    }
    // The layers are looked up by name among the scene's root objects, so renaming one or moving
    // it under a parent makes the assertion below fail.
    for (const char* layer : {"Ground", "Sky", "Hills", "Bushes"}) {
        const Engine::GameObject* object = nullptr;
        for (Engine::GameObject* root : world.GetSceneByName(SceneNames::GameScene)->GetRootGameObjects()) {
            if (root->Name() == layer) {
                object = root;
            }
        }
        ASSERT_NE(object, nullptr) << layer;
        EXPECT_LT(object->GetComponent<Engine::MeshRenderer>()->SortingOrder(), matOrder) << layer;
    }
}

TEST_F(GameSceneTest, EveryPictureInTheSceneComesFromTheOneAtlasAndNothingIsDecodedWithoutDrawing)
{
    // Asks the same store the scene was built from, so that the textures compared below can be the
    // same object.
    const auto atlas = store.Load<Engine::SpriteAtlas>("SpriteAtlases/MainSpriteAtlas");
    ASSERT_NE(atlas, nullptr);
    // The runner, and every item the lanes copy from its generator's templates.
    std::vector<const Engine::SpriteRenderer*> renderers;
    for (const auto* renderer : world.FindObjectsOfType<Engine::SpriteRenderer>(true)) {
        renderers.push_back(renderer);
    }
    for (const auto& generator : Find<LaneItemPlacer>().Generators) {
        for (LaneItem* templ : TemplatesOf(*generator.LaneItemGenerator)) {
            for (const auto* renderer : templ->GetGameObject().GetComponentsInChildren<Engine::SpriteRenderer>(true)) {
                renderers.push_back(renderer);
            }
        }
    }
    std::size_t sprites = 0;
    for (const auto* renderer : renderers) {
        // Renderers without a sprite are passed over. The count makes sure that the loop really
        // compared something and did not pass because every sprite was missing.
        if (renderer->GetSprite()) {
            ++sprites;
            EXPECT_EQ(renderer->GetSprite()->Texture(), atlas->Texture()) << renderer->GetGameObject().Name();
        }
    }
    EXPECT_GT(sprites, 10U);
    std::size_t meshes = 0;
    for (const auto* renderer : world.FindObjectsOfType<Engine::MeshRenderer>(true)) {
        const Engine::Material* material = renderer->DrawMaterial();
        // Meshes with no material or no texture have no picture to compare, so they are not
        // counted either.
        if (material == nullptr || !material->MainTexture()) {
            continue;
        }
        ++meshes;
        // Adds the object's name to any failure in the rest of this round, so the checks need no
        // message of their own.
        SCOPED_TRACE(renderer->GetGameObject().Name());
        EXPECT_EQ(material->MainTexture(), atlas->Texture());
        // Its own picture's rectangle, which the repeat stays inside.
        const Engine::Rect region = material->MainTextureRegion();
        EXPECT_GT(region.x, 0.0F);
        EXPECT_LT(region.width, 1.0F);
        EXPECT_LE(region.x + region.width, 1.0F);
        EXPECT_LE(region.y + region.height, 1.0F);
    }
    EXPECT_GE(meshes, 5U) << "the mats and the backdrop layers";
    // Comes last, after every sprite and material has been looked at, so it also shows that asking
    // for textures and regions does not decode the image.
    EXPECT_FALSE(atlas->Texture()->PixelsLoaded()) << "nothing drew, so the atlas image was only measured";
}

TEST_F(GameSceneTest, TheRunnersAnimatorHasWhatTheSessionDrives)
{
    const MoveBehaviour& runner = Find<MoveBehaviour>();
    const Engine::GameObject& object = runner.GetGameObject();
    const auto* animator = object.GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const auto& machine = animator->GetRuntimeAnimatorController()->StateMachine();
    using Type = Engine::AnimatorControllerParameterType;
    // Died is a Bool and keeps its value until it is changed, while the other three are triggers.
    // A parameter with the right name but the wrong type would not answer the call meant for it,
    // so both are compared.
    for (const auto& [name, type] : {std::pair{"Run", Type::Trigger}, std::pair{"Idle", Type::Trigger},
             std::pair{"Jump", Type::Trigger}, std::pair{"Died", Type::Bool}}) {
        const auto* parameter = machine.FindParameter(name);
        ASSERT_NE(parameter, nullptr) << name;
        EXPECT_EQ(parameter->type, type) << name;
    }
    // A set, because several states may play the same clip and only the presence of a name matters
    // here.
    std::set<std::string> clips;
    for (const auto& state : machine.States()) {
        // Asserted before the name is read, since a state without a motion would be dereferenced
        // on the next line.
        ASSERT_TRUE(state.motion) << state.name;
        clips.insert(state.motion->Name());
        EXPECT_FALSE(state.motion->Empty()) << state.name << " shows frames";
    }
    EXPECT_TRUE(clips.contains("PlayerWalkAnimation"));
    EXPECT_TRUE(clips.contains("PlayerJumpAnimation"));
    EXPECT_NE(object.GetComponent<Engine::Rigidbody>(), nullptr);
    ASSERT_NE(object.GetComponent<Engine::Collider>(), nullptr);
    EXPECT_TRUE(object.GetComponent<Engine::Collider>()->IsTrigger);
    EXPECT_NE(object.GetComponent<Engine::SortingGroup>(), nullptr);
}

TEST_F(GameSceneTest, EverySkinHasItsFramesAndItsDeathEndsTheRun)
{
    // Creates the clips directly instead of picking a skin in the game, so all five can be checked
    // without playing a level.
    const auto skins = Scenes::RunnerTemplates::CreateSkinClips(world);
    ASSERT_EQ(skins.size(), 5U);
    EXPECT_EQ(skins.front().code, "nigiri");
    for (const auto& skin : skins) {
        for (const auto& clip : {skin.walk, skin.jump, skin.death}) {
            // Exactly one binding per clip, which also makes the call to front() on the next line
            // valid.
            ASSERT_EQ(clip->SpriteBindings().size(), 1U) << clip->Name();
            for (const auto& key : clip->SpriteBindings().front().keys) {
                EXPECT_TRUE(key.sprite) << clip->Name() << " at " << key.time;
            }
        }
        // An empty event list must stop the test here, because calling back() on it would be
        // undefined.
        ASSERT_FALSE(skin.death->Events().empty());
        // The handler is named by a string, so the compiler cannot notice when it no longer
        // matches; this comparison does.
        EXPECT_EQ(skin.death->Events().back().functionName, "OnPlayerDieAnimationEnd");
        EXPECT_FLOAT_EQ(skin.death->Events().back().time, skin.death->Length()) << "at the very end";
        EXPECT_TRUE(skin.walk->IsLooping());
        EXPECT_FALSE(skin.death->IsLooping()) << "the end event must come once";
    }
}

TEST_F(GameSceneTest, TheSceneOpensTheMainScreenAndTheRunnerWaitsHiddenForALevel)
{
    const Runway& runway = Find<Runway>();
    const Player& player = Find<Player>();
    // 120 steps of a sixtieth of a second make two seconds of game time, enough for work spread
    // over several frames to show its result or its exceptions.
    for (int i = 0; i < 120; ++i) {
        world.Step(1.0F / 60.0F);
    }
    auto& screen = presentation->Context().PopupManager().Get<MainScreen>();
    EXPECT_TRUE(screen.IsActiveAndEnabled()) << "the main screen is open";
    EXPECT_FALSE(player.GetGameObject().ActiveSelf()) << "the runner is hidden between levels";
    // The id is still at its start, so nothing has been placed on the runway during those two
    // seconds.
    EXPECT_EQ(runway.NextOrderId(), 0) << "no level is laid out before Play";
    EXPECT_THAT(capture.Messages(Engine::LogType::Exception), IsEmpty());
}

TEST_F(GameSceneTest, EveryCanvasMatchesTheScreensAspect)
{
    const auto canvases = world.FindObjectsOfType<Engine::Canvas>(true);
    // Without this an empty search would let the loop below pass with nothing checked.
    ASSERT_FALSE(canvases.empty());
    for (const Engine::Canvas* canvas : canvases) {
        if (canvas->GetGameObject().GetTransform().Parent() != nullptr) {
            continue; // a nested canvas takes its root's scale
        }
        EXPECT_NE(canvas->GetGameObject().GetComponent<Utils::CanvasAspectMatcher>(), nullptr)
            << canvas->GetGameObject().Path();
    }
}

// The row buttons are sized against the screen's shorter side, so a tall phone gets them as large as the
// wide window does.
TEST_F(GameSceneTest, TheRowButtonsKeepTheirSizeOnTallAndWideScreens)
{
    // The first two sizes share a shorter side of 720 and expect ButtonSize itself. The third has
    // 1440, so 1440 / 720 doubles it.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{2560, 1440}}) {
        Engine::Screen screen(width, height);
        world.SetService(&screen);
        // The new size reaches the canvas and its buttons when the world is stepped, so the
        // corners are read only afterwards.
        world.Step(1.0F / 60.0F);
        const Engine::GameObject* button = Find<RunControlsVisibility>().GetGameObject().FindChild("MoveUpArea");
        ASSERT_NE(button, nullptr);
        // Corners 0 and 2 lie diagonally opposite each other, so their difference gives the width
        // in x and the height in y.
        const auto corners = button->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        const float expected = Scenes::RunnerControls::ButtonSize * static_cast<float>(std::min(width, height))
            / 720.0F;
        EXPECT_NEAR(corners[2].x - corners[0].x, expected, 0.5F) << width << " x " << height;
        EXPECT_NEAR(corners[2].y - corners[0].y, expected, 0.5F) << width << " x " << height;
        // The screen lives only for this round of the loop, so the world must let go of it before
        // it is destroyed. A failed assertion above returns early.
        world.SetService<Engine::Screen>(nullptr);
    }
}

TEST_F(GameSceneTest, BuildingTheSceneAgainReplacesItsTemplates)
{
    // Counts anew on each call, so the same lambda serves before and after the second load.
    const auto templateCount = [&] { return world.Templates().GetRootGameObjects().size(); };
    const std::size_t first = templateCount();
    // Loads the scene a second time while the first is still there, as happens when the game
    // returns to it.
    world.LoadSceneAsync(SceneNames::GameScene);
    world.Step(1.0F / 60.0F);
    world.Step(1.0F / 60.0F);
    // Templates left over from the first build would push the count above first, and they would
    // add up with every further load.
    EXPECT_EQ(templateCount(), first);
    EXPECT_THAT(capture.Messages(Engine::LogType::Exception), IsEmpty());
}

} // namespace
