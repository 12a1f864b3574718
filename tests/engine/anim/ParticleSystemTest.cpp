/*
 * Drives a parent and child particle system through a small seeded world and checks playing,
 * stopping, pausing, prewarming, sprites, copying and repeatability. The fixture builds the effect
 * inactive and sets it up before anything can start. Each test then activates the parent, plays,
 * moves time with Step and reads the counts and state flags. Time passes for the systems through
 * world steps, so expected counts follow from rate, lifetime and frames stepped.
 */
#include "AnimTestSupport.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Returns its argument so the fixture can switch the object off inside a member initializer,
// before a component is added to it.
GameObject& Inactive(GameObject& object)
{
    object.SetActive(false);
    return object;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest()
    {
        // At 20 particles per second living 0.5 s each, a running system levels off at 20 * 0.5 =
        // 10 living particles, the number several tests expect.
        for (ParticleSystem* system : {&sparks, &smoke}) {
            system->main.playOnAwake = false;
            system->main.startLifetime = 0.5F;
            system->emission.rateOverTime = 20.0F;
        }
    }

    void Step(int frames, float dt = 0.05F)
    {
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
        }
    }

    // Declaration order matters: the world must exist before the objects, and parent must already
    // be inactive when the systems are added, or they could awake before the constructor turns
    // playOnAwake off.
    World world{7};
    GameObject& parent = Inactive(world.CreateGameObject("Effect"));
    ParticleSystem& sparks = parent.AddComponent<ParticleSystem>();
    ParticleSystem& smoke = parent.CreateChild("Smoke").AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildrenUnlessToldOtherwise)
{
    parent.SetActive(true);
    EXPECT_TRUE(sparks.IsStopped());
    sparks.Play();
    EXPECT_TRUE(sparks.IsPlaying());
    EXPECT_TRUE(smoke.IsPlaying());
    Step(10); // 0.5 s at 20 per second
    EXPECT_NEAR(sparks.ParticleCount(), 10, 1);
    EXPECT_TRUE(sparks.IsEmitting());

    sparks.Stop(false);
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_TRUE(smoke.IsPlaying());
    EXPECT_FALSE(sparks.IsStopped()) << "its particles live on";
    EXPECT_TRUE(sparks.IsAlive(false));
    // 12 frames make 0.6 s, longer than the 0.5 s lifetime, so even a particle born just before
    // the stop is gone.
    Step(12);
    EXPECT_EQ(sparks.ParticleCount(), 0);
    EXPECT_TRUE(sparks.IsStopped());

    // sparks has already stopped by now, yet the call must still reach smoke, and clearing empties
    // it without another step.
    sparks.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(smoke.ParticleCount(), 0);
    EXPECT_TRUE(smoke.IsStopped());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsEachSystemWhenItsObjectActivates)
{
    sparks.main.playOnAwake = true;
    parent.SetActive(true);
    EXPECT_TRUE(sparks.IsPlaying());
    EXPECT_FALSE(smoke.IsPlaying());
}

TEST_F(ParticleSystemTest, PrewarmStartsWithAWholeCycleBehindIt)
{
    parent.SetActive(true);
    // A cycle of 1 s emits 20 particles, of which those from its last 0.5 s still live. The count
    // is read with no step in between, so Play itself must do the prewarming.
    sparks.main.duration = 1.0F;
    sparks.main.prewarm = true;
    sparks.Play(false);
    EXPECT_NEAR(sparks.ParticleCount(), 10, 1) << "the particles of the last half second of a cycle";
    smoke.Play(false);
    EXPECT_EQ(smoke.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ASystemThatDoesNotLoopPlaysUntilItsLastParticleDies)
{
    parent.SetActive(true);
    sparks.main.loop = false;
    sparks.main.duration = 0.25F;
    sparks.emission.bursts = {{0.0F, 3}};
    sparks.Play(false);
    Step(1);
    EXPECT_GE(sparks.ParticleCount(), 3);
    Step(5); // emitting ended at 0.25 s
    EXPECT_FALSE(sparks.IsEmitting());
    EXPECT_TRUE(sparks.IsPlaying());
    // 16 frames in all make 0.8 s. The last particle is born by 0.25 s and dies by 0.75 s, so the
    // system has run dry.
    Step(10);
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_TRUE(sparks.IsStopped());
}

TEST_F(ParticleSystemTest, PauseHoldsAndPlayGoesOn)
{
    parent.SetActive(true);
    sparks.Play(false);
    Step(4);
    sparks.Pause(false);
    const int held = sparks.ParticleCount();
    const float time = sparks.Time();
    Step(4);
    EXPECT_TRUE(sparks.IsPaused());
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_EQ(sparks.ParticleCount(), held);
    EXPECT_FLOAT_EQ(sparks.Time(), time);
    sparks.Play(false);
    Step(1);
    EXPECT_GT(sparks.Time(), time);
}

TEST_F(ParticleSystemTest, WithASpriteEachParticleShowsAsASprite)
{
    parent.SetActive(true);
    sparks.SetSprite(Testing::MakeSprite("spark"));
    // Without the cap 0.5 s would bring about 10 particles, so the limit of 4 is really put to
    // use.
    sparks.main.maxParticles = 4;
    sparks.Play(false);
    Step(10);
    EXPECT_GT(sparks.ParticleCount(), 0);
    EXPECT_LE(sparks.ParticleCount(), 4) << "capped";
    int shown = 0;
    for (const SpriteRenderer* renderer : parent.GetComponentsInChildren<SpriteRenderer>()) {
        EXPECT_EQ(renderer->GetSprite()->Name(), "spark");
        ++shown;
    }
    EXPECT_EQ(shown, sparks.ParticleCount()) << "one sprite per living particle";
    sparks.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(parent.GetComponentsInChildren<SpriteRenderer>().empty());
}

TEST_F(ParticleSystemTest, ACopyOfALiveEffectShowsNoStaleSprites)
{
    parent.SetActive(true);
    sparks.SetSprite(Testing::MakeSprite("spark"));
    sparks.Play(false);
    Step(5);
    ASSERT_GT(sparks.ParticleCount(), 0);
    GameObject& copy = world.Instantiate(parent);
    ParticleSystem* copied = copy.GetComponent<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ParticleCount(), 0);
    // playOnAwake is off, so the copy emits nothing itself, and a sprite found under it after this
    // step could only be a leftover of the original's.
    Step(1);
    EXPECT_TRUE(copy.GetComponentsInChildren<SpriteRenderer>().empty());
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles)
{
    World again{7};
    GameObject& object = again.CreateGameObject("Effect");
    object.SetActive(false);
    ParticleSystem& copy = object.AddComponent<ParticleSystem>();
    copy.main = sparks.main;
    copy.emission = sparks.emission;
    object.SetActive(true);
    parent.SetActive(true);
    sparks.Play(false);
    copy.Play(false);
    Step(5);
    for (int i = 0; i < 5; ++i) {
        again.Step(0.05F);
    }
    // Must be an ASSERT: the loop below indexes both lists by the count of sparks, so a shorter
    // list in copy would be read past its end.
    ASSERT_EQ(copy.ParticleCount(), sparks.ParticleCount());
    for (int i = 0; i < sparks.ParticleCount(); ++i) {
        EXPECT_EQ(copy.Particles()[static_cast<std::size_t>(i)].velocity,
            sparks.Particles()[static_cast<std::size_t>(i)].velocity);
    }
}

} // namespace
} // namespace Engine
