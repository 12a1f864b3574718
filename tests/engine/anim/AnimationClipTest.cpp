/*
 * Checks the data side of animation, with no component playing anything: curves give values, clips
 * turn a time into a pose, and poses are written onto objects. Each test builds a curve or clip,
 * samples it at chosen times and reads the result back from the transform, renderer or interface
 * component. Paths name objects below the sampled root, the empty path being the root itself.
 * Events are read as time windows apart from poses, so those tests need no world.
 */
#include "AnimTestSupport.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys)
{
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time;
        float expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Expected values follow from the keys: the first line rises 4 over 2 s, so 0.5 s gives 1.
    // Easing follows 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625. Outside its keys a
    // curve holds the nearest key's value, and infinite tangents turn a segment into a step. A
    // curve without keys gives 0.
    const std::vector<Case> cases = {
        {"linear middle", AnimationCurve::Linear(0.0F, 0.0F, 2.0F, 4.0F), 0.5F, 1.0F},
        {"before the first key", AnimationCurve::Linear(1.0F, 3.0F, 2.0F, 5.0F), 0.0F, 3.0F},
        {"after the last key", AnimationCurve::Linear(1.0F, 3.0F, 2.0F, 5.0F), 9.0F, 5.0F},
        {"ease starts slow", AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F), 0.25F, 0.15625F},
        {"ease is symmetric", AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F), 0.5F, 0.5F},
        {"constant", AnimationCurve::Constant(0.0F, 1.0F, 7.0F), 0.3F, 7.0F},
        {"step holds until the next key", AnimationCurve({{0.0F, 1.0F, 0.0F, inf}, {1.0F, 2.0F, inf, 0.0F}}), 0.99F,
            1.0F},
        {"no keys", AnimationCurve(), 1.0F, 0.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5F);
    }
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndReplaceAtTheSameTime)
{
    AnimationCurve curve;
    curve.AddKey(1.0F, 10.0F);
    curve.AddKey(0.0F, 0.0F);
    // The second key at time 1 replaces the first, so the length stays 2 and the value there
    // becomes 20. The key at 0 was added later than the first key at 1 yet is listed before it.
    curve.AddKey(1.0F, 20.0F);
    ASSERT_EQ(curve.Length(), 2U);
    EXPECT_FLOAT_EQ(curve.Keys()[0].time, 0.0F);
    EXPECT_FLOAT_EQ(curve.Keys()[1].value, 20.0F);
    EXPECT_FLOAT_EQ(curve.EndTime(), 1.0F);
}

class AnimationClipTest : public ::testing::Test {
protected:
    // The world stands first because members are initialised in declaration order and the
    // references below are made from it.
    World world;
    GameObject& root = world.CreateGameObject("Popup");
    GameObject& panel = root.CreateChild("Panel");
    SpriteRenderer& renderer = panel.AddComponent<SpriteRenderer>();
};

TEST_F(AnimationClipTest, PropertyCurvesDriveTransformsAndColoursBelowTheRoot)
{
    // A popup's opening: the panel grows from nothing and fades in.
    AnimationClip open("PopupOpen");
    open.SetCurve("Panel", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0.0F, 0.0F, 0.25F, 1.0F));
    open.SetCurve("Panel", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0.0F, 0.0F, 0.25F, 1.0F));
    open.SetCurve("Panel", AnimatedProperty::ColorA, AnimationCurve::Linear(0.0F, 0.0F, 0.25F, 1.0F));
    open.SetCurve("", AnimatedProperty::LocalPositionY, AnimationCurve::Linear(0.0F, -10.0F, 0.25F, 0.0F));
    // No object has this path, so the curve must be passed over without disturbing the others. It
    // still counts towards the clip: its last key at 1 s sets the length, while the other curves
    // end at 0.25 s.
    open.SetCurve("Missing/Child", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0F, 1.0F, 1.0F, 1.0F));
    EXPECT_FLOAT_EQ(open.Length(), 1.0F);

    renderer.SetColor(Color(0.2F, 0.4F, 0.6F, 1.0F));
    // 0.125 s is halfway through the 0.25 s curves: scale and alpha reach 0.5, and y goes from -10
    // to -5. Properties without a curve must keep what they had, which is why the colour is set to
    // distinct channel values beforehand.
    open.SampleAnimation(root, 0.125F);
    EXPECT_NEAR(panel.GetTransform().LocalScale().x, 0.5F, 1e-5F);
    EXPECT_NEAR(panel.GetTransform().LocalScale().y, 0.5F, 1e-5F);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().z, 1.0F) << "unanimated axes stay";
    EXPECT_NEAR(renderer.GetColor().a, 0.5F, 1e-5F);
    EXPECT_FLOAT_EQ(renderer.GetColor().r, 0.2F) << "unanimated channels stay";
    EXPECT_NEAR(root.GetTransform().LocalPosition().y, -5.0F, 1e-5F);

    // Blending by weight lays the pose over what is there.
    panel.GetTransform().SetLocalScale(Vector3(2.0F, 2.0F, 2.0F));
    // Evaluate makes the pose without touching the object; Apply mixes it in. At weight 0.25 the
    // scale becomes 2 * 0.75 + 1 * 0.25 = 1.75.
    open.Evaluate(0.25F).Apply(root, 0.25F);
    EXPECT_NEAR(panel.GetTransform().LocalScale().x, 1.75F, 1e-5F);
}

TEST_F(AnimationClipTest, SpriteFramesShowEachSpriteForOneFrame)
{
    const std::vector<std::shared_ptr<Sprite>> frames = {Testing::MakeSprite("walk0"), Testing::MakeSprite("walk1"),
        Testing::MakeSprite("walk2"), Testing::MakeSprite("walk3")};
    AnimationClip walk("PlayerWalkAnimation");
    // Four frames at ten per second last 0.1 s each, so the clip is 0.4 s long: the last sprite
    // also gets its full frame rather than ending at its key at 0.3 s.
    walk.SetSpriteFrames("Panel", frames, 10.0F);
    EXPECT_FLOAT_EQ(walk.Length(), 0.4F);
    EXPECT_FLOAT_EQ(walk.FrameRate(), 10.0F);

    struct Case {
        float time;
        const char* sprite;
    };
    // A frame's start belongs to that frame: 0.099 s still shows walk0 and 0.1 s shows walk1.
    // Times before the start or past the end hold the first or last sprite.
    for (const Case c : {Case{0.0F, "walk0"}, Case{0.099F, "walk0"}, Case{0.1F, "walk1"}, Case{0.35F, "walk3"},
             Case{0.4F, "walk3"}, Case{5.0F, "walk3"}, Case{-1.0F, "walk0"}}) {
        SCOPED_TRACE(c.time);
        walk.SampleAnimation(root, c.time);
        ASSERT_NE(renderer.GetSprite(), nullptr);
        EXPECT_EQ(renderer.GetSprite()->Name(), c.sprite);
    }

    // A sprite switches only where the pose weighs at least one half.
    walk.SampleAnimation(root, 0.35F);
    // The pose at 0 s holds walk0, but a weight of 0.4 is below the half, so walk3 from the full
    // sample stays. Sprites cannot be mixed like numbers.
    walk.Evaluate(0.0F).Apply(root, 0.4F);
    EXPECT_EQ(renderer.GetSprite()->Name(), "walk3");
}

TEST(AnimationClipInterfaceTest, PopupClipsFadeCanvasGroupsAndTintInterfaceGraphics)
{
    World world;
    GameObject& popup = world.CreateGameObject("Popup");
    CanvasGroup& group = popup.AddComponent<CanvasGroup>();
    GameObject& icon = popup.CreateChild("Icon");
    Image& image = icon.AddComponent<Image>();

    AnimationClip close("PopupClose");
    close.SetCurve("", AnimatedProperty::CanvasGroupAlpha, AnimationCurve::Linear(0.0F, 1.0F, 0.2F, 0.0F));
    close.SetCurve("Icon", AnimatedProperty::ColorG, AnimationCurve::Linear(0.0F, 1.0F, 0.2F, 0.0F));
    // A single key at 0 s holds for later times, so the sample at 0.15 s still finds this sprite.
    close.SetSpriteKeys("Icon", {{0.0F, Testing::MakeSprite("icon_close")}});
    // 0.15 s is three quarters of the 0.2 s fade from 1 to 0, which leaves 0.25 for both alpha and
    // green. The same ColorG property that tints sprite renderers here reaches an Image.
    close.SampleAnimation(popup, 0.15F);
    EXPECT_NEAR(group.Alpha(), 0.25F, 1e-5F);
    EXPECT_NEAR(image.GetColor().g, 0.25F, 1e-5F);
    EXPECT_FLOAT_EQ(image.GetColor().r, 1.0F);
    ASSERT_NE(image.GetSprite(), nullptr);
    EXPECT_EQ(image.GetSprite()->Name(), "icon_close");
    // Reading gives an empty optional, not 0, when the path finds no object or the object lacks
    // the component. The icon's parent has a CanvasGroup, yet reading from the icon finds none:
    // the search does not climb.
    EXPECT_EQ(ReadAnimatedValue(popup, "", AnimatedProperty::CanvasGroupAlpha), std::optional<float>(group.Alpha()));
    EXPECT_EQ(ReadAnimatedValue(popup, "Missing", AnimatedProperty::LocalScaleX), std::nullopt);
    EXPECT_EQ(ReadAnimatedValue(icon, "", AnimatedProperty::CanvasGroupAlpha), std::nullopt);
}

TEST(AnimationClipEventsTest, EventsAreMetOncePerPassInTheirWindows)
{
    AnimationClip clip("c");
    clip.SetLength(1.0F);
    // Added out of time order on purpose: the cases below expect events in the order of their
    // times.
    clip.AddEvent({0.5F, "half"});
    clip.AddEvent({0.0F, "start"});
    clip.AddEvent({1.0F, "end"});
    struct Case {
        const char* name;
        double from;
        double to;
        bool includeFrom;
        bool looping;
        std::vector<std::string> expected;
    };
    // A window leaves out its start and takes in its end, unless includeFrom adds the start.
    // Adjoining steps therefore meet an event on their border once. Looping times run on without
    // wrapping: 0.1 to 2.2 passes 0.5, 1, 1.5 and 2, and each whole second gives the end of one
    // pass and then the start of the next.
    const std::vector<Case> cases = {
        {"first step counts the start", 0.0, 0.2, true, false, {"start"}},
        {"later steps leave their start out", 0.0, 0.2, false, false, {}},
        {"exactly at the half", 0.2, 0.5, false, false, {"half"}},
        {"the end once", 0.9, 1.0, false, false, {"end"}},
        {"past the end of a clip that does not loop", 1.0, 3.0, false, false, {}},
        {"a loop's end and the next start", 0.9, 1.1, false, true, {"end", "start"}},
        {"a long step over two passes", 0.1, 2.2, false, true, {"half", "end", "start", "half", "end", "start"}},
        {"backwards meets nothing", 0.6, 0.4, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const AnimationEvent*> met;
        clip.EventsBetween(c.from, c.to, c.includeFrom, c.looping, met);
        std::vector<std::string> names;
        for (const AnimationEvent* event : met) {
            names.push_back(event->functionName);
        }
        EXPECT_EQ(names, c.expected);
    }
}

TEST(AnimationClipEventsTest, BadSettingsAreRefused)
{
    AnimationClip clip("c");
    EXPECT_THROW(clip.SetFrameRate(0.0F), std::invalid_argument);
    EXPECT_THROW(clip.SetLength(-1.0F), std::invalid_argument);
    // NaN needs its own check because every ordering comparison with it is false, so a plain test
    // for a negative length would let it through.
    EXPECT_THROW(clip.SetLength(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

} // namespace
} // namespace Engine
