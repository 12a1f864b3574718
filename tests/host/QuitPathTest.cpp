#include "host/QuitPath.h"

#include "engine/net/LocalServer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/net/WebClient.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Whether SDL has told of the window being hidden. Its event queue may be looked at from any thread;
// nothing takes events from it once the frame loop has ended, so the event stays there.
bool HiddenEventQueued()
{
    SDL_Event events[16];
    const int count = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i) {
        if (events[i].window.event == SDL_WINDOWEVENT_HIDDEN) {
            return true;
        }
    }
    return false;
}

// With SDL's dummy drivers the window and the sound device exist without a display or a sound card.
class QuitPathTest : public ::testing::Test {
protected:
    Engine::LogCapture log;
    Engine::Screen screen{1, 1};
    Engine::World world;
    Engine::Window window{screen, [] {
                              Engine::WindowOptions options;
                              options.Width = 320;
                              options.Height = 200;
                              return options;
                          }()};
    std::unique_ptr<Engine::AudioDevice> audio = std::make_unique<Engine::AudioDevice>(world,
        Engine::AudioBackend::Sdl);
    Engine::WebClient web{world.GetMainThreadQueue()};

    void SetUp() override
    {
        world.SetService(&web);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { world.SetService<Engine::WebClient>(nullptr); }
};

TEST_F(QuitPathTest, TheWindowIsHiddenAndTheSoundGoneBeforeAWebRequestIsWaitedFor)
{
    const Engine::Testing::SilentServer portal;
    (void)web.Post(portal.Url("/api/leaderboard"), "{}", {});
    ASSERT_EQ(web.PendingCount(), 1U);
    ASSERT_FALSE(HiddenEventQueued());

    // Watches from the side while the quit waits for the portal, which never answers.
    std::atomic<bool> quitEnded = false;
    std::atomic<bool> hiddenDuringTheWait = false;
    std::thread watcher([&] {
        while (!quitEnded.load()) {
            if (HiddenEventQueued()) {
                hiddenDuringTheWait = !quitEnded.load();
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
    });
    Host::FinishQuit(world, &window, audio, 500ms);
    quitEnded = true;
    watcher.join();

    EXPECT_TRUE(hiddenDuringTheWait) << "the player saw the game go at once";
    EXPECT_EQ(audio, nullptr) << "and heard it stop";
    EXPECT_TRUE(log.Contains("Waiting up to 500 ms for 1 web request(s) to end"));
}

TEST_F(QuitPathTest, WithNothingOnItsWayTheWindowStillGoesAndNothingIsWaitedFor)
{
    Host::FinishQuit(world, &window, audio, 10s);
    EXPECT_TRUE(HiddenEventQueued());
    EXPECT_EQ(audio, nullptr);
    EXPECT_FALSE(log.Contains("Waiting up to"));
}

TEST_F(QuitPathTest, AHeadlessRunHasNoWindowToHide)
{
    const Engine::Testing::SilentServer portal;
    (void)web.Post(portal.Url("/api/leaderboard"), "{}", {});
    Host::FinishQuit(world, nullptr, audio, 100ms);
    EXPECT_TRUE(log.Contains("Waiting up to 100 ms for 1 web request(s) to end"));
}

} // namespace
