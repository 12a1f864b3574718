/*
 * Turns the command line into game options and runs the game host, or checks the tables and exits
 * without a host. Parsing fills plain local variables first; window size, renderer and input
 * script are then converted one by one, and options that were given are copied into the host's
 * options. A refused command line ends with exit code 2, a failure while starting or running with
 * 1, and otherwise the table check or the host supplies the code.
 */
#include "definitions/TableChecker.h"
#include "engine/core/World.h"
#include "engine/render/Window.h"
#include "engine/storage/Storage.h"
#include "host/GameHost.h"
#include "host/LargeBlocks.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

namespace {

// Runs in signal context, so whatever it calls must be allowed inside a signal handler.
void OnStopSignal(int /*signal*/) { Host::GameHost::RequestStop(); }

// More than half a year at sixty frames a second; a count beyond it is a slip of the keyboard.
constexpr std::int64_t MaxFrames = 1'000'000'000;

// Why a --frames value is refused, or nothing.
std::string CheckFrames(const std::string& text)
{
    std::int64_t value = 0;
    // The parse stops at the first character that is not part of the number, so the end has to be
    // compared too: "12x" gives 12 but stops at the x and is refused. Empty text and numbers too
    // large for 64 bits come back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > MaxFrames) {
        return "must be a whole number from 0 to " + std::to_string(MaxFrames) + ", not " + text;
    }
    // An empty string tells the validator that the value is accepted.
    return {};
}

// Why a --data-dir value cannot be the data folder, or nothing. A missing folder is made, as the game
// would make it.
std::string CheckDataDir(const std::string& text)
{
    // This runs while the command line is parsed, so a folder made here stays even if a later
    // check refuses another option.
    if (text.empty()) {
        return "the folder name is empty";
    }
    // The overloads taking an error code report failures through it instead of throwing.
    std::error_code error;
    const std::filesystem::path folder(text);
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        return text + " is a file, not a folder";
    }
    // Sets or clears the error itself, so one left by the checks above does not count. A folder
    // that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return text + " cannot be made: " + error.message();
    }
    return {};
}

} // namespace

// Every step that reads outside input catches its errors and says what was wrong; what is left (setting
// up the options) throws only on a programming fault, which should stop the program loudly.
int main(int argc, char** argv) // NOLINT(bugprone-exception-escape)
{
    Host::KeepLargeBlocksInTheirOwnMappings();
    CLI::App cli{"Zarezora, a lane runner: move between five rows, jump, dodge holes and obstacles, collect coins."};
    Host::GameOptions options;
    // Zero or empty here does not mean "not given": --frames 0 is a valid request. The option
    // pointers kept below tell the two apart.
    std::int64_t frames = 0;
    std::uint32_t seed = 0;
    std::string dataDir;
    std::string windowSize;
    std::string renderer;
    std::string screenshot;
    std::string tablesDir;
    std::string scene;
    std::string inputScript;
    cli.add_flag("--headless", options.Headless, "Run without a window or audio device, with a fixed frame time");
    cli.add_flag("--autoplay", options.Autoplay,
        "A bot plays; in a window it is a demonstration that a key or click ends");
    cli.add_flag("--fullscreen", options.Fullscreen, "Start in desktop fullscreen (F11 switches)");
    auto* windowOption = cli.add_option("--window", windowSize, "Window size in points, WxH (default 1280x720)");
    auto* rendererOption = cli.add_option("--renderer", renderer,
        "Draw a window with auto (the graphics device if there is one, else in software), software or "
        "accelerated; the other is the fallback");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames")
                             ->check(CLI::Validator(CheckFrames, "N", "frame count"));
    auto* seedOption = cli.add_option("--seed", seed, "Seed every random draw, so runs repeat");
    auto* dataDirOption = cli.add_option("--data-dir", dataDir,
                                 "Keep the player's files in DIR instead of the user's data folder")
                              ->check(CLI::Validator(CheckDataDir, "DIR", "data folder"));
    auto* screenshotOption = cli.add_option("--screenshot", screenshot,
        "Write a PNG of frame N (with --frames) or of the first loaded frame; headless runs then stop");
    auto* scriptOption = cli.add_option("--input-script", inputScript,
        "Play timed key, mouse and finger events from FILE and log object dumps (see the README)");
    auto* sceneOption = cli.add_option("--scene", scene,
        "Load this scene instead of the game: ToolkitScene shows the interface toolkit");
    // The value may be left out; the option then still counts as given while tablesDir stays
    // empty, which selects the packaged tables.
    auto* tablesOption = cli.add_option("--validate-tables", tablesDir,
                                "Check the packaged tables (or the game, stage and skin tables in DIR) and exit")
                             ->expected(0, 1);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as an exception, with code 0. The library's various
        // nonzero codes are all folded into 2.
        const int code = cli.exit(error);
        return code == 0 ? 0 : 2;
    }
    // Reports a value that parsed as text but failed its conversion, with the same exit code as a
    // parse error.
    const auto refuse = [](const char* option, const std::exception& error) {
        std::cerr << option << ": " << error.what() << "\nRun with --help for more information.\n";
        return 2;
    };
    // Each conversion has its own try block so that the message names the option at fault.
    try {
        if (*windowOption) {
            options.WindowSize = Engine::WindowOptions::ParseSize(windowSize);
        }
    } catch (const std::invalid_argument& error) {
        return refuse("--window", error);
    }
    try {
        if (*rendererOption) {
            options.Renderer = Engine::ParseRendererPreference(renderer);
        }
    } catch (const std::invalid_argument& error) {
        return refuse("--renderer", error);
    }
    try {
        if (*scriptOption) {
            options.Script = Host::InputScript::Load(inputScript);
        }
    } catch (const std::invalid_argument& error) {
        return refuse("--input-script", error);
    }

    // Comes after the conversions above, so a bad --window is refused even when only tables are to
    // be checked. It returns before signal handlers, data folder and host are set up.
    if (*tablesOption) {
        std::optional<std::filesystem::path> dir;
        if (!tablesDir.empty()) {
            dir = tablesDir;
        }
        return Corvane::Definitions::RunTableCheck(dir, std::cout);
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
    if (*screenshotOption) {
        options.Screenshot = screenshot;
    }
    if (*sceneOption) {
        options.Scene = scene;
    }

    // Installed before the host is built, so an interrupt during the start asks for a stop instead
    // of ending the process at once.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    try {
        // A data folder that cannot be used (ZAREZORA_DATA_DIR naming a file) stops the start here,
        // rather than a game without a player.
        if (options.DataDir) {
            // Has to come before the path is first asked for below, so that the folder from the
            // command line is the one tried.
            Engine::Storage::SetPersistentDataPath(*options.DataDir);
        }
        (void)Engine::Storage::PersistentDataPath();
        Host::GameHost host(options);
        // The scene name can only be checked once the host has a world to ask; an unknown one
        // counts as a command line error, hence 2.
        if (options.Scene && !host.GetWorld().HasScene(*options.Scene)) {
            std::cerr << "--scene: there is no scene called \"" << *options.Scene
                      << "\"\nRun with --help for more information.\n";
            return 2;
        }
        return host.Run();
    } catch (const std::exception& error) {
        std::cerr << "zarezora: " << error.what() << '\n';
        return 1;
    }
}
