/*
 * Gathers a run's figures frame by frame and formats them as one line. AddFrame counts and times
 * each frame and calls Connect until that has found the game's application and subscribed to its
 * events. The handlers then count levels and deaths and mark, through DataStarted, the frame where
 * start-up ends, from which Line works out the average cost.
 */
#include "host/RunSummary.h"

#include "app/game/ApplicationContextComponent.h"
#include "app/presentation/PresentationContext.h"
#include "definitions/DefinitionsLoadedEvent.h"
#include "definitions/DefinitionsModel.h"
#include "engine/core/World.h"
#include "screens/LevelFailedScreen.h"
#include "screens/LevelSuccessScreen.h"
#include "screens/OnPopupOpenedEvent.h"

#include <fmt/format.h>

namespace Host {

namespace {

// The application appears within the first frames of the start-up flow; a run of another scene never
// has one, and is not searched every frame.
constexpr std::int64_t EagerSearchFrames = 120;
constexpr std::int64_t LateSearchInterval = 120;

std::string Count(std::int64_t count, const char* one, const char* many)
{
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

double Microseconds(std::chrono::steady_clock::duration total, std::int64_t frames)
{
    // Zero frames are possible when a run ends on the very frame the data came in; the result is
    // then 0 instead of a division by zero.
    return frames > 0 ? std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(frames) : 0.0;
}

} // namespace

void RunSummary::Connect(Engine::World& world)
{
    // Searches after each of the first 120 frames, then only after frames 240, 360 and so on.
    if (_frames > EagerSearchFrames && _frames % LateSearchInterval != 0) {
        return;
    }
    const auto* host = world.FindObjectOfType<Corvane::Common::ApplicationContextComponent>();
    if (host == nullptr || host->Application() == nullptr) {
        return;
    }
    auto& context = host->Application()->GetContext<Game::Presentation::PresentationContext>();
    auto& aggregator = context.GetEventAggregator();
    // The handlers hold this object's address, so it must stay in place once connected.
    _popupOpened = aggregator.Connect<Game::Behaviour::UI::OnPopupOpenedEvent>(
        [this](const Game::Behaviour::UI::OnPopupOpenedEvent& opened) {
            if (dynamic_cast<const LevelSuccessScreen*>(opened.Popup.Get()) != nullptr) {
                LevelCleared();
            } else if (dynamic_cast<const LevelFailedScreen*>(opened.Popup.Get()) != nullptr) {
                Died();
            }
        });
    // Data that are already in will not announce themselves again, so the current frame is taken
    // as the start.
    if (context.DefinitionsModel().Initialized()) {
        DataStarted(_frames);
    } else {
        // Published inside the frame being stepped, which is counted after it.
        _definitionsLoaded = aggregator.Connect<Game::Model::Definitions::DefinitionsLoadedEvent>(
            [this](const Game::Model::Definitions::DefinitionsLoadedEvent&) { DataStarted(_frames + 1); });
    }
    _connected = true;
}

void RunSummary::DataStarted(std::int64_t frame)
{
    // Only the first call counts; a later load leaves the figures as they are.
    if (_dataStartFrame < 0) {
        _dataStartFrame = frame;
        _dataStartTime = Clock::now() - _start;
    }
}

void RunSummary::AddFrame(Engine::World& world, Clock::duration frameTime)
{
    ++_frames;
    _allFrames += frameTime;
    // The frame that brought the data in is itself left out. With the start at frame 40 and 100
    // frames in all, 60 are summed here and Line divides by 60.
    if (_dataStartFrame >= 0 && _frames > _dataStartFrame) {
        _framesAfterStart += frameTime;
    }
    if (!_connected) {
        Connect(world);
    }
}

std::string RunSummary::Line() const
{
    std::string line = fmt::format("Run summary: {}, {}, {}, ", Count(_frames, "frame", "frames"),
        Count(_levels, "level cleared", "levels cleared"), Count(_deaths, "death", "deaths"));
    if (_dataStartFrame < 0) {
        line += fmt::format("{:.1f} µs per frame, all of them start-up frames (the data start did not finish)",
            Microseconds(_allFrames, _frames));
    } else {
        line += fmt::format("{:.1f} µs per frame after the data start, which took {:.1f} ms to frame {}",
            Microseconds(_framesAfterStart, _frames - _dataStartFrame),
            std::chrono::duration<double, std::milli>(_dataStartTime).count(), _dataStartFrame);
    }
    if (_botPlayed) {
        line += fmt::format("; the bot {:.1f} µs per frame besides", Microseconds(_botTime, _frames));
    }
    return line;
}

} // namespace Host
