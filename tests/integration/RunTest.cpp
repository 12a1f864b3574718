#include "GameProcess.h"

#include "host/InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using IntegrationTest::RunGame;
using IntegrationTest::ShellQuote;
using IntegrationTest::TempFolder;

struct Placement {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
};

// The object dumps of a run, by frame and then by object path.
using Dumps = std::map<int, std::map<std::string, Placement>>;

Dumps ReadDumps(const std::string& output)
{
    // The path, without what the line says of a label or a sprite after it.
    static const std::regex line(R"(\[dump (\d+)\] active \((-?[\d.]+), (-?[\d.]+), (-?[\d.]+)\) (\S+).*)");
    Dumps dumps;
    std::istringstream lines(output);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (std::regex_match(text, match, line)) {
            dumps[std::stoi(match[1])][match[5]] = {std::stof(match[2]), std::stof(match[3]), std::stof(match[4])};
        }
    }
    return dumps;
}

// A click on the main screen's Play button (in the middle of a 1280 x 720 screen, 252 pixels up) at
// frame 20, when the screen is up.
const std::string PressPlay = "20 mouse-down 640 252\n21 mouse-up 640 252\n";

// Runs the game headless for `frames` frames with the script's lines, after pressing Play.
std::pair<IntegrationTest::ProcessResult, Dumps> Play(const std::string& name, const std::string& script, int frames)
{
    TempFolder folder(name);
    const auto file = folder.Path() / "input.txt";
    std::ofstream(file) << PressPlay << script;
    auto result = RunGame("--headless --seed 11 --frames " + std::to_string(frames) + " --input-script '"
        + file.string() + "' --data-dir '" + (folder.Path() / "data").string() + "'");
    auto dumps = ReadDumps(result.output);
    return {std::move(result), std::move(dumps)};
}

TEST(TheRun, ASwipeAndTheUpKeyChangeTwoRowsAndAJumpLandsOnTheGround)
{
    // Rows lie 1 apart; the runner starts in the middle one, at z 2.5. The swipe starts near the left
    // edge, away from the row buttons in the lower-left corner.
    const auto [result, dumps] = Play("rows",
        "60 dump Runner\n"
        "70 drag 200 200 200 450 8\n"
        "110 dump Runner\n"
        "120 key Up\n"
        "160 dump Runner\n"
        "170 key Space\n"
        "190 dump Runner\n"
        "260 dump Runner\n"
        "270 mouse-down 72 72\n"
        "271 mouse-up 72 72\n"
        "310 dump Runner\n",
        320);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto runner = [&dumps = dumps](int frame) { return dumps.at(frame).at("Runner"); };
    ASSERT_EQ(dumps.size(), 6U) << result.output;
    EXPECT_NEAR(runner(60).z, 2.5F, 0.01F);
    EXPECT_NEAR(runner(110).z, 3.5F, 0.01F) << "the swipe up moved one row";
    EXPECT_NEAR(runner(160).z, 4.5F, 0.01F) << "the Up key moved another";
    const float ground = runner(160).y;
    EXPECT_GT(runner(190).y, ground + 0.5F) << "a third of a second into the jump the runner is in the air";
    EXPECT_EQ(runner(260).y, ground) << "and back on the ground after it";
    EXPECT_NEAR(runner(310).z, 3.5F, 0.01F) << "the row-down button moved it back";
    EXPECT_THAT(result.output, ::testing::HasSubstr("Mouse button down at (72.00, 72.00, 0.00)\ndown\n"));
}

TEST(TheRun, LanesAreRecycledAndTheirItemsComeAndGoWithThem)
{
    std::string script;
    for (int frame = 30; frame <= 630; frame += 75) {
        script += std::to_string(frame) + " dump Runway\n";
    }
    const auto [result, dumps] = Play("lanes", script, 640);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    ASSERT_EQ(dumps.size(), 9U) << result.output;

    // Per dump: each lane's start, and the items on it (name and place within the lane).
    using Items = std::set<std::string>;
    std::vector<std::map<std::string, std::pair<float, Items>>> lanes;
    for (const auto& [frame, objects] : dumps) {
        std::map<std::string, std::pair<float, Items>> byLane;
        for (const auto& [path, placement] : objects) {
            const auto parts = std::count(path.begin(), path.end(), '/');
            if (parts == 1) {
                byLane[path].first = placement.x;
            }
        }
        for (const auto& [path, placement] : objects) {
            if (std::count(path.begin(), path.end(), '/') == 2) {
                const std::string lane = path.substr(0, path.rfind('/'));
                const float within = placement.x - byLane[lane].first;
                std::ostringstream item;
                item << path.substr(path.rfind('/') + 1) << " at " << std::lround(within * 10.0F) << ","
                     << std::lround(placement.z * 10.0F);
                byLane[lane].second.insert(item.str());
            }
        }
        EXPECT_EQ(byLane.size(), 6U) << "frame " << frame << ": the runway keeps its six lanes";
        lanes.push_back(std::move(byLane));
    }

    int recycled = 0;
    int refilled = 0;
    int dropped = 0;
    std::size_t itemsSeen = 0;
    for (std::size_t i = 1; i < lanes.size(); ++i) {
        for (const auto& [lane, now] : lanes[i]) {
            const auto& before = lanes[i - 1].at(lane);
            itemsSeen += now.second.size();
            // Between two dumps (75 frames, about one lane length) a lane moves back with the runway,
            // unless it went from the rear to the front.
            if (now.first > before.first + 20.0F) {
                ++recycled;
                if (now.second != before.second) {
                    ++refilled;
                }
                if (std::any_of(before.second.begin(), before.second.end(),
                        [&now = now](const std::string& item) { return !now.second.contains(item); })) {
                    ++dropped;
                }
            }
        }
    }
    EXPECT_GE(recycled, 6) << "lanes went from the rear to the front again and again";
    EXPECT_GE(refilled, 3) << "a recycled lane carries the items of its new columns";
    EXPECT_GE(dropped, 2) << "and no longer those of its old ones";
    EXPECT_GT(itemsSeen, 10U) << "the stage's items appear on the lanes";
}

TEST(TheRun, ABadInputScriptIsRefusedWithItsLine)
{
    struct Case {
        std::string script;
        std::string says;
    };
    for (const Case& c : {Case{"10 jump\n", "line 1"}, Case{"# fine\n\n10 key NoSuchKey\n", "line 3"},
             Case{"x key Up\n", "frame number"}, Case{"5 drag 1 2 3\n", "line 1"}}) {
        TempFolder folder("script");
        const auto file = folder.Path() / "input.txt";
        std::ofstream(file) << c.script;
        const auto result = RunGame("--headless --frames 1 --input-script '" + file.string() + "'");
        EXPECT_EQ(result.exitCode, 2) << c.script << result.output;
        EXPECT_THAT(result.output, ::testing::HasSubstr("--input-script")) << c.script;
        EXPECT_THAT(result.output, ::testing::HasSubstr(c.says)) << c.script;
    }
}

// A FIFO would block the start for ever and a device would be read until the memory is gone.
TEST(TheRun, AnInputScriptThatIsNoFileOfReasonableSizeIsRefused)
{
    TempFolder folder("script");
    const auto fifo = folder.Path() / "input.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = folder.Path() / "huge.txt";
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, Host::InputScript::MaxFileBytes + 1);
    struct Case {
        std::filesystem::path file;
        std::string says;
    };
    for (const Case& c : {Case{folder.Path(), "it is a folder, not a file"}, Case{fifo, "it is a FIFO, not a file"},
             Case{huge, "more than the"}}) {
        const auto result = RunGame("--headless --frames 1 --input-script " + ShellQuote(c.file.string()));
        EXPECT_EQ(result.exitCode, 2) << c.file << result.output;
        EXPECT_THAT(result.output, ::testing::HasSubstr("--input-script: cannot read the input script")) << c.file;
        EXPECT_THAT(result.output, ::testing::HasSubstr(c.says)) << c.file;
    }
}

} // namespace
