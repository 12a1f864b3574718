/*
 * Covers the steps that settle which kind of renderer is used: a preference name is parsed, a
 * device folder is searched for a graphics device, both together give an order of two kinds, and
 * the kinds are tried in that order until one can be made. Each step is tested alone on plain
 * inputs. Ordinary files replace the device nodes and a callback replaces the making of renderers,
 * so neither a display nor graphics hardware is needed.
 */
#include "engine/render/RendererChoice.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

using namespace Engine;
namespace fs = std::filesystem;

constexpr auto Software = RendererKind::Software;
constexpr auto Accelerated = RendererKind::Accelerated;

TEST(RendererChoice, ParsesThePreferenceNames)
{
    EXPECT_EQ(ParseRendererPreference("auto"), RendererPreference::Automatic);
    EXPECT_EQ(ParseRendererPreference("software"), RendererPreference::Software);
    EXPECT_EQ(ParseRendererPreference("accelerated"), RendererPreference::Accelerated);
    // Names must match exactly: another case, a shortened form or a trailing space throws instead
    // of quietly meaning automatic.
    for (const char* bad : {"", "Software", "gpu", "soft", "auto "}) {
        EXPECT_THROW((void)ParseRendererPreference(bad), std::invalid_argument) << bad;
    }
}

TEST(RendererChoice, OrderFollowsTheDeviceUnlessForcedAndKeepsTheOtherAsFallback)
{
    struct Case {
        RendererPreference preference;
        bool device;
        std::array<RendererKind, 2> order;
    };
    // The device flag changes the order for Automatic alone. The forced preferences are listed
    // with both values to show that it makes no difference to them.
    for (const Case& c : {Case{RendererPreference::Automatic, true, {Accelerated, Software}},
             Case{RendererPreference::Automatic, false, {Software, Accelerated}},
             Case{RendererPreference::Software, true, {Software, Accelerated}},
             Case{RendererPreference::Software, false, {Software, Accelerated}},
             Case{RendererPreference::Accelerated, true, {Accelerated, Software}},
             Case{RendererPreference::Accelerated, false, {Accelerated, Software}}}) {
        EXPECT_EQ(RendererOrder(c.preference, c.device), c.order)
            << static_cast<int>(c.preference) << " device " << c.device;
    }
}

// A device folder of files standing in for the device nodes.
class DeviceFolder {
public:
    // The counter separates folders made by one process, the process id those of processes running
    // at the same time. Nodes are paths relative to the folder, such as "dri/card0".
    explicit DeviceFolder(const std::vector<std::string>& nodes)
        : _path(fs::temp_directory_path()
            / ("zarezora-devices-" + std::to_string(::getpid()) + "-" + std::to_string(next++)))
    {
        fs::create_directories(_path);
        for (const std::string& node : nodes) {
            // A file stream does not create folders, so "dri" has to exist before "dri/renderD128"
            // can be opened.
            fs::create_directories((_path / node).parent_path());
            // Opening the stream creates the file. It is an ordinary file, so HasGraphicsDevice
            // has to go by names and not by the type of node.
            std::ofstream(_path / node) << "";
        }
    }
    ~DeviceFolder() { fs::remove_all(_path); }
    // The destructor deletes the folder, so a copy that went first would take it away from the
    // other.
    DeviceFolder(const DeviceFolder&) = delete;
    DeviceFolder& operator=(const DeviceFolder&) = delete;
    [[nodiscard]] const fs::path& Path() const { return _path; }

private:
    static inline int next = 0;
    fs::path _path;
};

TEST(RendererChoice, AGraphicsDeviceIsARenderNodeOrTheNodelessDriversDeviceUnlessGlIsToldToUseSoftware)
{
    struct Case {
        const char* what;
        std::vector<std::string> nodes;
        const char* alwaysSoftware;
        bool device;
    };
    // "card0" alone does not count, but does no harm beside a render node. "1" and "True" overrule
    // a node that is present, while "0" and an unknown word leave it counting.
    const std::vector<Case> cases{
        {"no device nodes at all", {}, "", false},
        {"a display controller without a render node", {"dri/card0"}, "", false},
        {"a render node", {"dri/card0", "dri/renderD128"}, "", true},
        {"the driver without render nodes", {"nvidiactl", "nvidia0"}, "", true},
        {"a render node, GL told to draw in software", {"dri/renderD128"}, "1", false},
        {"the same, said as a word", {"dri/renderD128"}, "True", false},
        {"a render node, the setting switched off", {"dri/renderD128"}, "0", true},
        {"a render node, a setting GL does not read as yes", {"dri/renderD128"}, "maybe", true},
    };
    for (const Case& c : cases) {
        const DeviceFolder devices(c.nodes);
        EXPECT_EQ(HasGraphicsDevice(devices.Path(), c.alwaysSoftware), c.device) << c.what;
    }
    // The answer is false, not a filesystem exception.
    EXPECT_FALSE(HasGraphicsDevice(fs::temp_directory_path() / "zarezora-no-such-folder", "")) << "a missing folder";
}

// Distinct addresses stand in for renderers; the function never looks behind them.
TEST(RendererChoice, CreatesTheFirstKindThatCanBeMadeAndLogsEachFailure)
{
    int first = 0;
    int second = 0;
    // One address per possible attempt, so the returned pointer tells which attempt succeeded.
    SDL_Renderer* const made[] = {reinterpret_cast<SDL_Renderer*>(&first), reinterpret_cast<SDL_Renderer*>(&second)};
    struct Case {
        const char* what;
        std::array<RendererKind, 2> order;
        std::vector<RendererKind> failing;
        int chosen; // index into the order, -1 for none
        std::size_t warnings;
    };
    const std::vector<Case> cases{
        {"the first works", {Software, Accelerated}, {}, 0, 0},
        {"the accelerated one fails", {Accelerated, Software}, {Accelerated}, 1, 1},
        {"the software one fails", {Software, Accelerated}, {Software}, 1, 1},
        {"both fail", {Accelerated, Software}, {Accelerated, Software}, -1, 2},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::vector<RendererKind> tried;
        const ChosenRenderer chosen = CreateFirstRenderer(c.order, [&](RendererKind kind, std::string& error) {
            tried.push_back(kind);
            if (std::find(c.failing.begin(), c.failing.end(), kind) != c.failing.end()) {
                // A failure is reported by a null return together with this text, which is looked
                // for below in both the log and the collected failures.
                error = "no luck";
                // The cast is needed because both returns of the lambda must deduce the same type;
                // a bare nullptr would not match the pointer returned below.
                return static_cast<SDL_Renderer*>(nullptr);
            }
            // The current kind has already been added, so size - 1 is the index of this attempt: 0
            // for the first, 1 for the second.
            return made[tried.size() - 1];
        });
        // Trying stops at the first success: chosen 0 means one attempt, chosen 1 means two, and
        // -1 means both were tried in vain.
        const std::size_t attempts = c.chosen < 0 ? 2U : static_cast<std::size_t>(c.chosen) + 1U;
        // Comparing the whole list checks the order too, and that no kind is tried after one has
        // worked.
        EXPECT_EQ(tried, std::vector<RendererKind>(c.order.begin(), c.order.begin() + attempts)) << c.what;
        if (c.chosen < 0) {
            EXPECT_EQ(chosen.renderer, nullptr) << c.what;
        } else {
            EXPECT_EQ(chosen.renderer, made[c.chosen]) << c.what;
            EXPECT_EQ(chosen.kind, c.order[static_cast<std::size_t>(c.chosen)]) << c.what;
        }
        EXPECT_EQ(log.Count(LogType::Warning), c.warnings) << c.what;
        if (!c.failing.empty()) {
            // Only the first failing kind's message is compared; when both fail, the second shows
            // in the warning count of 2.
            const std::string expected = "No " + std::string(RendererKindName(c.failing.front()))
                + " renderer: no luck";
            EXPECT_TRUE(log.Contains(expected)) << c.what;
            EXPECT_NE(chosen.failures.find(expected), std::string::npos) << c.what;
        }
    }
}

} // namespace
