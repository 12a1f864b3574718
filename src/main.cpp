#include <CLI/CLI.hpp>

int main(int argc, char** argv)
{
    CLI::App cli{"Zarezora, a lane runner"};
    bool headless = false;
    cli.add_flag("--headless", headless, "Run without a window, audio device or real clock");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error) == 0 ? 0 : 2;
    }
    return 0;
}
