#include "GameProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using IntegrationTest::RunGame;
using IntegrationTest::TempFolder;

// Where each expected line first appears in the output, in order; npos marks a line that is missing or
// comes too early.
std::vector<std::size_t> PositionsInOrder(const std::string& output, const std::vector<std::string>& lines)
{
    std::vector<std::size_t> positions;
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t found = output.find(line + "\n", from);
        positions.push_back(found);
        if (found != std::string::npos) {
            from = found + line.size();
        }
    }
    return positions;
}

TEST(GameExecutable, HeadlessStartLogsTheSceneFlowInOrder)
{
    TempFolder data("startup");
    const auto result = RunGame("--headless --frames 60 --seed 7 --data-dir '" + data.Path().string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<std::string> expected{"Model Managers have been constructed", "StateWaitingForInit", "StateLoadScenes",
        "StartScene ready", "StateStartSceneLoaded", "Finished!", "StateLoadInGame", "GameScene group ready",
        "StateGameSceneLoaded", "Init PostStartInitialization"};
    const auto positions = PositionsInOrder(result.output, expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(positions[i], std::string::npos) << "missing or out of order: " << expected[i] << "\n" << result.output;
    }
}

TEST(GameExecutable, CommandLineErrorsAndHelp)
{
    struct Case {
        std::string arguments;
        int exitCode;
        std::string says;
    };
    for (const Case& c : {Case{"--no-such-option", 2, "--no-such-option"}, Case{"--frames minus", 2, "frames"},
             Case{"--help", 0, "--data-dir"}}) {
        const auto result = RunGame(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.output;
        EXPECT_THAT(result.output, ::testing::HasSubstr(c.says)) << c.arguments;
    }
}

} // namespace
