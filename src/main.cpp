#include "host/GameHost.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace {

void OnStopSignal(int /*signal*/) { Host::GameHost::RequestStop(); }

} // namespace

int main(int argc, char** argv)
{
    CLI::App cli{"Zarezora, a lane runner: move between five rows, jump, dodge holes and obstacles, collect coins."};
    Host::GameOptions options;
    std::int64_t frames = 0;
    std::uint32_t seed = 0;
    std::string dataDir;
    cli.add_flag("--headless", options.Headless, "Run without a window or audio device, with a fixed frame time");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    auto* seedOption = cli.add_option("--seed", seed, "Seed every random draw, so runs repeat");
    auto* dataDirOption = cli.add_option("--data-dir", dataDir, "Keep the player's files in DIR instead of the user's data folder");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = cli.exit(error);
        return code == 0 ? 0 : 2;
    }
    if (*framesOption) {
        options.Frames = frames;
    }
    if (*seedOption) {
        options.Seed = seed;
    }
    if (*dataDirOption) {
        options.DataDir = dataDir;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    try {
        Host::GameHost host(options);
        return host.Run();
    } catch (const std::exception& error) {
        std::cerr << "zarezora: " << error.what() << '\n';
        return 1;
    }
}
