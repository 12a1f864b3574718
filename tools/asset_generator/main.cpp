// Draws the game's sprites and synthesises its sounds into an assets folder; the build runs it.
#include "asset_generator/Generator.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

// Exit codes: 0 for success or help, 1 when generation throws, 2 for a bad command line. Arguments
// are handled left to right, so the first bad one or --help ends the run, and a repeated option
// keeps its last value.
int main(int argc, char** argv)
{
    Tools::AssetGenerator::GeneratorOptions options;
    const std::string usage = "usage: zarezora_asset_generator --output DIR [--threads N]\n";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last, with no value after it, fails this test and is reported as
        // unexpected.
        if ((arg == "--output" || arg == "--threads") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--output") {
                options.output = value;
            } else {
                try {
                    const int threads = std::stoi(value);
                    if (threads < 0) {
                        // Joins the path of std::stoi's own exceptions, so negative, non-numeric
                        // and out-of-range values share one message. Without it, -1 would become a
                        // huge unsigned count in the cast below.
                        throw std::invalid_argument(value);
                    }
                    options.threads = static_cast<unsigned>(threads);
                } catch (const std::exception&) {
                    fmt::print(stderr, "zarezora_asset_generator: --threads needs a count, not \"{}\"\n{}", value,
                        usage);
                    return 2;
                }
            }
        } else if (arg == "--help" || arg == "-h") {
            fmt::print("{}", usage);
            return 0;
        } else {
            fmt::print(stderr, "zarezora_asset_generator: unexpected argument \"{}\"\n{}", arg, usage);
            return 2;
        }
    }
    // Checked after the loop because --output may come anywhere among the arguments.
    if (options.output.empty()) {
        fmt::print(stderr, "zarezora_asset_generator: --output is required\n{}", usage);
        return 2;
    }
    // Nothing is generated until the whole command line has been accepted.
    try {
        const auto report = Tools::AssetGenerator::Generate(options);
        fmt::print(
            "zarezora_asset_generator: {} sprites (atlas {}x{}), {} icon sizes, {} sounds and {} music clips in {} in "
            "{:.1f} s\n",
            report.sprites, report.atlasWidth, report.atlasHeight, report.icons, report.sounds, report.musicClips,
            options.output.string(), report.seconds);
    } catch (const std::exception& error) {
        fmt::print(stderr, "zarezora_asset_generator: {}\n", error.what());
        return 1;
    }
    return 0;
}
