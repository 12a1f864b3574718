#include "GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using IntegrationTest::RunGame;
using IntegrationTest::ShellQuote;
using IntegrationTest::TempFolder;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;

// A headless run with the bot, in a data folder of its own.
IntegrationTest::ProcessResult Autoplay(const std::string& name, std::uint32_t seed, int frames)
{
    TempFolder folder(name);
    return RunGame("--headless --autoplay --seed " + std::to_string(seed) + " --frames " + std::to_string(frames)
        + " --data-dir " + ShellQuote((folder.Path() / "data").string()));
}

// What the run did, line by line, without what differs between two runs of the same game: the summary's
// timings and the data folder's name.
std::vector<std::string> GameplayLines(const std::string& output)
{
    static const std::regex dataFolder(R"(/\S*zarezora-it-\S+/data)");
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Run summary:", 0) != 0) {
            lines.push_back(std::regex_replace(line, dataFolder, "DATA"));
        }
    }
    return lines;
}

TEST(Autoplay, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother)
{
    // Long enough for three levels, with a doubling advertisement among them.
    constexpr int Frames = 9000;
    const auto first = Autoplay("autoplay-a", 1, Frames);
    const auto second = Autoplay("autoplay-b", 1, Frames);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_THAT(first.output, HasSubstr("Autoplay presses Play"));
    EXPECT_THAT(first.output, HasSubstr("Autoplay presses 2x Video Ad"));
    EXPECT_THAT(first.output, HasSubstr("Autoplay presses Close Advertisement"));
    EXPECT_THAT(first.output, ContainsRegex("Run summary: 9000 frames, [3-9] levels cleared, 0 deaths"));

    const auto lines = GameplayLines(first.output);
    EXPECT_EQ(lines, GameplayLines(second.output)) << "stages, contacts and screens all alike";
    const auto other = Autoplay("autoplay-c", 2, Frames);
    EXPECT_NE(lines, GameplayLines(other.output));
}

TEST(Autoplay, TheSummarySaysWhetherTheDataStartFinished)
{
    TempFolder folder("summary");
    const std::string data = " --data-dir " + ShellQuote((folder.Path() / "data").string());
    const auto one = RunGame("--headless --frames 1" + data);
    ASSERT_EQ(one.exitCode, 0) << one.output;
    // A data start quick enough for the first frame is as good; a slower one is told apart.
    EXPECT_THAT(one.output,
        ContainsRegex("Run summary: 1 frame, 0 levels cleared, 0 deaths, [0-9.]+ µs per frame(, all of them start-up "
                      "frames \\(the data start did not finish\\)| after the data start, which took [0-9.]+ ms to "
                      "frame 1)\n$"));
    const auto more = RunGame("--headless --frames 60" + data);
    EXPECT_THAT(more.output,
        ContainsRegex("Run summary: 60 frames, 0 levels cleared, 0 deaths, [0-9.]+ µs per frame after the data "
                      "start, which took [0-9.]+ ms to frame [0-9]+\n$"));
}

} // namespace
