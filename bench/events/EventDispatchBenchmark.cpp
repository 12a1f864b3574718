// The cost of one event reaching its handlers, per handler, for the ways this codebase can dispatch:
// the module contexts' EventAggregator, the engine's multicast Event, a bare vector of std::function
// (the floor: one indirect call per handler) and boost::signals2 (the usual library answer).
//
// Every handler does the same small piece of work on its own object, so the figures differ only by
// the dispatch around the call. "per_handler" is the time of one Trigger divided by the handlers.

#include "app/EventAggregator.h"
#include "app/EventHandler.h"
#include "app/IEvent.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

#include <benchmark/benchmark.h>
#include <boost/signals2/dummy_mutex.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/signals2/signal_type.hpp>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace {

struct ScoreChanged final : Corvane::Common::IEvent {
    std::int64_t Value = 1;
};

class Listener final {
public:
    // By value, as aggregator handlers take their event.
    void OnScoreChanged(ScoreChanged evt) noexcept { _total += evt.Value; }
    void OnScoreChangedRef(const ScoreChanged& evt) noexcept { _total += evt.Value; }

    [[nodiscard]] std::int64_t Total() const noexcept { return _total; }

private:
    std::int64_t _total = 0;
};

// A deque keeps the listeners where they are while handlers hold their addresses.
std::deque<Listener> MakeListeners(benchmark::State& state)
{
    return std::deque<Listener>(static_cast<std::size_t>(state.range(0)));
}

void ReportPerHandler(benchmark::State& state)
{
    const auto handlers = state.range(0);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * handlers);
    state.counters["handlers"] = static_cast<double>(handlers);
    // Handlers per second, inverted: seconds per handler, printed with an SI prefix ("2.1n" is 2.1 ns).
    state.counters["per_handler"] = benchmark::Counter(static_cast<double>(handlers),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void KeepTotals(const std::deque<Listener>& listeners)
{
    std::int64_t sum = 0;
    for (const Listener& listener : listeners) {
        sum += listener.Total();
    }
    benchmark::DoNotOptimize(sum);
}

void BM_EventAggregator(benchmark::State& state)
{
    using Corvane::Common::EventHandler;
    std::deque<Listener> listeners = MakeListeners(state);
    Corvane::Common::EventAggregator aggregator;
    for (Listener& listener : listeners) {
        aggregator.Register<ScoreChanged>(EventHandler<ScoreChanged>::Bind<&Listener::OnScoreChanged>(&listener));
    }
    const ScoreChanged evt;
    for (auto _ : state) {
        aggregator.Trigger(evt);
    }
    KeepTotals(listeners);
    ReportPerHandler(state);
}

void BM_EngineEvent(benchmark::State& state)
{
    using Handler = Engine::Event<const ScoreChanged&>::Handler;
    std::deque<Listener> listeners = MakeListeners(state);
    Engine::Event<const ScoreChanged&> event;
    for (Listener& listener : listeners) {
        event += Handler::Bind(&listener, &Listener::OnScoreChangedRef);
    }
    const ScoreChanged evt;
    for (auto _ : state) {
        event.Invoke(evt);
    }
    KeepTotals(listeners);
    ReportPerHandler(state);
}

void BM_FunctionVector(benchmark::State& state)
{
    std::deque<Listener> listeners = MakeListeners(state);
    std::vector<std::function<void(const ScoreChanged&)>> handlers;
    handlers.reserve(listeners.size());
    for (Listener& listener : listeners) {
        handlers.emplace_back([&listener](const ScoreChanged& evt) { listener.OnScoreChangedRef(evt); });
    }
    const ScoreChanged evt;
    for (auto _ : state) {
        for (const auto& handler : handlers) {
            handler(evt);
        }
    }
    KeepTotals(listeners);
    ReportPerHandler(state);
}

template <typename Signal>
void RunSignal(benchmark::State& state)
{
    std::deque<Listener> listeners = MakeListeners(state);
    Signal signal;
    for (Listener& listener : listeners) {
        signal.connect([&listener](const ScoreChanged& evt) { listener.OnScoreChangedRef(evt); });
    }
    const ScoreChanged evt;
    for (auto _ : state) {
        signal(evt);
    }
    KeepTotals(listeners);
    ReportPerHandler(state);
}

// The default signal locks a mutex per call, so that connections can change from other threads.
void BM_Signals2(benchmark::State& state) { RunSignal<boost::signals2::signal<void(const ScoreChanged&)>>(state); }

// Without the lock, which is the fair comparison: the aggregator is main-thread only.
void BM_Signals2DummyMutex(benchmark::State& state)
{
    using Signal = boost::signals2::signal_type<void(const ScoreChanged&),
        boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;
    RunSignal<Signal>(state);
}

// Registered by handler count first, so the ways of dispatching to the same handlers sit together
// in the output.
[[maybe_unused]] const bool registered = [] {
    struct Variant final {
        const char* Name;
        void (*Run)(benchmark::State&);
    };
    const Variant variants[] = {
        {"EventAggregator", BM_EventAggregator},
        {"EngineEvent", BM_EngineEvent},
        {"FunctionVector", BM_FunctionVector},
        {"Signals2", BM_Signals2},
        {"Signals2DummyMutex", BM_Signals2DummyMutex},
    };
    for (const std::int64_t handlers : {1, 10, 100}) {
        for (const Variant& variant : variants) {
            benchmark::RegisterBenchmark(variant.Name, variant.Run)->Arg(handlers);
        }
    }
    return true;
}();

} // namespace
