/*
 * Checks the Animation component, which plays clips by name through one state per clip. The
 * fixture's clips move x at one unit per second, so the object's position shows which clip time
 * was last written. Activating the object starts the default clip, and world steps of 0.05 s then
 * advance it; some tests call Advance or Sample directly to leave the world's clock out. The tests
 * cover wrap modes, stopping and rewinding, posing without playing, events and copying.
 */
#include "AnimTestSupport.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::TimeClip;

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest()
    {
        // The object is switched off before it gets its clips, so each test decides when automatic
        // play begins by activating it. The clip members already exist here, since member
        // initialisers run before the constructor's body.
        object.SetActive(false);
        animation.SetClip(tier);
        animation.AddClip(TimeClip("Other", 1.0F), "Other");
    }

    [[nodiscard]] float X() const { return object.GetTransform().LocalPosition().x; }
    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            world.Step(0.05F);
        }
    }

    World world;
    GameObject& object = world.CreateGameObject("Tier");
    Animation& animation = object.AddComponent<Animation>();
    std::shared_ptr<AnimationClip> tier = TimeClip("Tier", 0.5F);
};

TEST_F(AnimationTest, PlaysTheDefaultClipAutomaticallyWhenEnabled)
{
    object.SetActive(true);
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_TRUE(animation.IsPlaying("Tier"));
    EXPECT_FALSE(animation.IsPlaying("Other"));
    // Four steps of 0.05 s make 0.2 s, which is 0.4 of the 0.5 s clip.
    Step(4);
    EXPECT_NEAR(X(), 0.2F, 1e-5F);
    EXPECT_NEAR(animation["Tier"]->Time(), 0.2F, 1e-5F);
    EXPECT_NEAR(animation["Tier"]->NormalizedTime(), 0.4F, 1e-5F);
}

TEST_F(AnimationTest, WrapModesDecideWhatHappensPastTheEnd)
{
    struct Case {
        const char* name;
        WrapMode stateMode;
        WrapMode clipMode;
        WrapMode componentMode;
        int frames; // of 0.05 s over a 0.5 s clip
        float x;
        bool playing;
    };
    // Twelve frames give 0.6 s, 0.1 s past the end: a loop stands at 0.1, ping-pong has come back
    // to 0.4, and the others hold 0.5. The state's mode wins over the clip's and the clip's over
    // the component's; Default passes the choice on, and Default in all three acts like Once.
    const std::vector<Case> cases = {
        {"once ends, rewinds, keeps the last pose", WrapMode::Default, WrapMode::Default, WrapMode::Default, 12, 0.5F,
            false},
        {"loop wraps", WrapMode::Loop, WrapMode::Once, WrapMode::Once, 12, 0.1F, true},
        {"ping-pong comes back", WrapMode::PingPong, WrapMode::Default, WrapMode::Default, 12, 0.4F, true},
        {"clamp-forever holds and plays on", WrapMode::ClampForever, WrapMode::Default, WrapMode::Default, 12, 0.5F,
            true},
        {"the clip's own mode when the state has none", WrapMode::Default, WrapMode::Loop, WrapMode::Once, 12, 0.1F,
            true},
        {"the component's mode when neither has one", WrapMode::Default, WrapMode::Default, WrapMode::Loop, 12, 0.1F,
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tier->SetWrapMode(c.clipMode);
        animation.SetWrapMode(c.componentMode);
        animation["Tier"]->SetWrapMode(c.stateMode);
        // Stop rewinds the state. Without it a case that is still playing would hand its time to
        // the next, because Play lets a playing clip go on from where it is.
        animation.Stop();
        animation.Play();
        for (int i = 0; i < c.frames; ++i) {
            // The object stays inactive in this test, so time moves by these direct calls alone.
            animation.Advance(0.05F);
        }
        EXPECT_NEAR(X(), c.x, 1e-4F);
        EXPECT_EQ(animation.IsPlaying(), c.playing);
        if (!c.playing) {
            // The time is back at 0 although x still reads 0.5: ending rewinds the state without
            // writing the first pose.
            EXPECT_FLOAT_EQ(animation["Tier"]->Time(), 0.0F);
        }
    }
}

TEST_F(AnimationTest, PlayStopsTheOthersAndGoesOnWhereAPlayingClipIs)
{
    object.SetActive(true);
    Step(2);
    EXPECT_TRUE(animation.Play("Other"));
    EXPECT_FALSE(animation.IsPlaying("Tier"));
    EXPECT_FLOAT_EQ(animation["Tier"]->Time(), 0.0F) << "a clip stopped by another is rewound";
    Step(2);
    // Two steps have brought Other to 0.1 s; a second Play must return true and leave that time
    // alone.
    EXPECT_TRUE(animation.Play("Other"));
    EXPECT_NEAR(animation["Other"]->Time(), 0.1F, 1e-5F) << "playing a playing clip does not rewind it";
    EXPECT_FALSE(animation.Play("Nothing"));
    EXPECT_EQ(animation["Nothing"], nullptr);
}

TEST_F(AnimationTest, TierStyleSetUpSamplesAPoseBeforePlaying)
{
    // How a tier animation prepares: no automatic play, a chosen speed and time, stop, sample.
    animation.SetPlayAutomatically(false);
    object.SetActive(true);
    AnimationState& state = *animation[tier->Name()];
    // The speed must outlast the Stop below, as the last check of this test depends on it.
    state.SetSpeed(2.0F);
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());

    // Sampling writes only clips that play: a stopped component leaves the object as it is.
    object.GetTransform().SetLocalPosition(Vector3(9.0F, 0.0F, 0.0F));
    animation.Sample();
    EXPECT_FLOAT_EQ(X(), 9.0F);

    // Enabling the state makes it count as playing, so Sample writes its pose at once, with no
    // step of the world.
    state.SetEnabled(true);
    state.SetTime(0.25F);
    animation.Sample();
    EXPECT_NEAR(X(), 0.25F, 1e-5F);

    // The state is already enabled at 0.25 s and Play would go on from there, ending at 0.35.
    // Rewinding first makes one step at speed 2 land on 0.05 * 2 = 0.1.
    animation.Rewind();
    animation.Play();
    Step(1);
    EXPECT_NEAR(X(), 0.1F, 1e-5F) << "speed 2 doubles the pace";
}

TEST_F(AnimationTest, EventsOfPlayingClipsReachTheObject)
{
    std::vector<std::string> messages;
    object.AddComponent<Testing::MessageRecorder>(messages);
    tier->AddEvent({0.0F, "Begin"});
    tier->AddEvent({0.5F, "Done"});
    object.SetActive(true);
    // Fifteen steps last 0.75 s, well past the 0.5 s end, so the list also shows that Done is not
    // sent again after the clip has ended.
    Step(15);
    EXPECT_EQ(messages, (std::vector<std::string>{"Begin", "Done"}));
}

TEST_F(AnimationTest, CopiesHaveTheClipsStopped)
{
    object.SetActive(true);
    Step(2);
    object.SetActive(false); // so the copy does not start playing on its own
    GameObject& copy = world.Instantiate(object);
    const Animation* copied = copy.GetComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    // The copy shares the clip objects but has its own states. Its count of 2 takes in the default
    // clip given to SetClip as well as the one added by name.
    EXPECT_EQ(copied->Clip(), tier);
    EXPECT_EQ(copied->GetClipCount(), 2U);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_FLOAT_EQ((*copied)["Tier"]->Time(), 0.0F);
}

} // namespace
} // namespace Engine
