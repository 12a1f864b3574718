#pragma once

// What whole-game tests share: input scripts, the object dumps a run logs, and a game of its own over the
// short stages of fixtures/short_stages (level 0: a run of 15 columns with 4 coins in the runner's row;
// from level 1 on: a hole across every row at column 30, then the finish).

#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace IntegrationTest {

struct Seen {
    bool active = false;
    // The world position as the dump wrote it: "x, y, z".
    std::string position;
    std::string text;
    std::string sprite;
};

// What the dumps of a run showed, by frame and object path.
class Dumps {
public:
    explicit Dumps(const std::string& output)
    {
        static const std::regex line(
            R"re(\[dump (\d+)\] (active|inactive) \(([^)]*)\) (\S+)(?: text "(.*)")?(?: sprite "(.*)")?)re");
        std::istringstream lines(output);
        for (std::string text; std::getline(lines, text);) {
            std::smatch match;
            if (std::regex_match(text, match, line)) {
                _seen[std::stoi(match[1])][match[4]] = {match[2] == "active", match[3], match[5], match[6]};
            }
        }
    }

    // Nothing when the object was not there (a screen not yet made).
    [[nodiscard]] std::optional<Seen> At(int frame, const std::string& path) const
    {
        const auto atFrame = _seen.find(frame);
        if (atFrame == _seen.end()) {
            return std::nullopt;
        }
        const auto found = atFrame->second.find(path);
        return found == atFrame->second.end() ? std::nullopt : std::optional<Seen>(found->second);
    }
    [[nodiscard]] bool Active(int frame, const std::string& path) const
    {
        const auto seen = At(frame, path);
        return seen && seen->active;
    }
    [[nodiscard]] std::string Text(int frame, const std::string& path) const
    {
        const auto seen = At(frame, path);
        return seen ? seen->text : "(no " + path + " at frame " + std::to_string(frame) + ")";
    }
    [[nodiscard]] std::string Position(int frame, const std::string& path) const
    {
        const auto seen = At(frame, path);
        return seen ? seen->position : "(no " + path + " at frame " + std::to_string(frame) + ")";
    }
    [[nodiscard]] std::string Sprite(int frame, const std::string& path) const
    {
        const auto seen = At(frame, path);
        return seen ? seen->sprite : "(no " + path + " at frame " + std::to_string(frame) + ")";
    }
    // The frames at which the object was active, in order.
    [[nodiscard]] std::vector<int> ActiveFrames(const std::string& path) const
    {
        std::vector<int> frames;
        for (const auto& [frame, objects] : _seen) {
            const auto found = objects.find(path);
            if (found != objects.end() && found->second.active) {
                frames.push_back(frame);
            }
        }
        return frames;
    }

private:
    std::map<int, std::map<std::string, Seen>> _seen;
};

// An input script built line by line.
class Script {
public:
    Script& Click(int frame, const char* position)
    {
        _text << frame << " mouse-down " << position << "\n" << frame + 1 << " mouse-up " << position << "\n";
        return *this;
    }
    Script& Dump(int frame, const std::string& path)
    {
        _text << frame << " dump " << path << "\n";
        return *this;
    }
    Script& DumpEvery(int from, int to, int step, const std::string& path)
    {
        for (int frame = from; frame <= to; frame += step) {
            Dump(frame, path);
        }
        return *this;
    }
    [[nodiscard]] std::string Text() const { return _text.str(); }

private:
    std::ostringstream _text;
};

inline std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// A game of its own: the build's assets with the short stages in place of the packaged ones, a data folder
// and a settings folder, so neither the machine's player nor its settings play a part.
class GameFlow : public ::testing::Test {
protected:
    GameFlow() : _folder(::testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        const std::filesystem::path fixture = std::filesystem::path(ZAREZORA_SOURCE_DIR)
            / "tests/integration/fixtures/short_stages";
        const std::filesystem::path resources = _folder.Path() / "assets" / "Resources";
        std::filesystem::create_directories(resources);
        for (const auto& entry :
            std::filesystem::directory_iterator(std::filesystem::path(ZAREZORA_ASSETS_DIR) / "Resources")) {
            const std::filesystem::path name = entry.path().filename();
            std::filesystem::create_symlink(std::filesystem::exists(fixture / name) ? fixture / name : entry.path(),
                resources / name);
        }
        std::filesystem::create_directories(DataFolder());
    }

    [[nodiscard]] std::filesystem::path DataFolder() const { return _folder.Path() / "data"; }

    // A player that has cleared the first level already.
    void StartAtLevelOne() const { WritePlayer({{"level", 1}}); }

    // A player file: a player called "Tester" at level 0 with nothing, but for the members given.
    void WritePlayer(const nlohmann::ordered_json& members) const
    {
        nlohmann::ordered_json player = {{"playerName", "Tester"}, {"highScore", 0}, {"currentScore", 0}, {"level", 0},
            {"coins", 0}, {"gems", 0}, {"skins", nlohmann::json::array({"nigiri"})},
            {"consumables", nlohmann::json::array()}, {"music", true}, {"sound", true}, {"videoWatchCount", 0},
            {"revenue", 0.0}, {"selectedSkin", "nigiri"}};
        for (const auto& [key, value] : members.items()) {
            player[key] = value;
        }
        std::ofstream(DataFolder() / "player.json") << player.dump();
    }

    IntegrationTest::ProcessResult Play(const Script& script, int frames, const std::string& environment = "") const
    {
        const std::filesystem::path file = _folder.Path() / "input.txt";
        std::ofstream(file) << script.Text();
        return RunCommand("XDG_CONFIG_HOME=" + ShellQuote((_folder.Path() / "config").string())
            + " ZAREZORA_ASSETS_DIR=" + ShellQuote((_folder.Path() / "assets").string()) + " " + environment + " "
            + ShellQuote(ZAREZORA_EXECUTABLE) + " --headless --seed 5 --frames " + std::to_string(frames)
            + " --input-script " + ShellQuote(file.string()) + " --data-dir " + ShellQuote(DataFolder().string()));
    }

    [[nodiscard]] nlohmann::json PlayerFile() const
    {
        std::ifstream in(DataFolder() / "player.json");
        std::ostringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }

private:
    TempFolder _folder;
};

} // namespace IntegrationTest
