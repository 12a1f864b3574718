#pragma once

#include "engine/math/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Engine {
class Input;
class World;
} // namespace Engine

namespace Host {

// Input for a run without a person at the keys: key, mouse and finger events and object dumps, each at
// a frame number, read from a text file. One command per line, "FRAME COMMAND ARGUMENTS"; '#' starts a
// comment. Frames count from 1; input given for frame N is what frame N sees, a dump at frame N logs
// the state at its end. Positions are pixels from the lower-left corner of the screen.
//
//     30 key-down Up          30 key-up Up          30 key Space        (key: pressed for one frame)
//     40 mouse-down 200 300   41 mouse-move 200 340   45 mouse-up 200 400
//     50 drag 200 300 200 500 6                      (press, move there over 6 frames, release)
//     60 finger-down 1 900 200   61 finger-move 1 900 260   62 finger-up 1 900 260
//     90 dump Runner          (logs the object at that path and all below it, with world positions)
//
// Key names are SDL's ("Up", "Space", "W", "Keypad Enter", "Delete"). The mouse plays a finger, as it
// does in a window, so a drag swipes.
class InputScript final {
public:
    // Throws std::invalid_argument naming the line and what is wrong with it.
    [[nodiscard]] static InputScript Parse(std::istream& in);
    // A script of a whole level's input is a few kilobytes.
    static constexpr std::size_t MaxFileBytes = std::size_t{16} * 1024 * 1024;
    // Reads a regular file of at most MaxFileBytes: a FIFO would block the start, /dev/zero would fill
    // the memory. Throws std::invalid_argument naming the file and the reason.
    [[nodiscard]] static InputScript Load(const std::filesystem::path& file);

    // Queues the input events of frame `frame`; called before the world steps it.
    void Feed(std::int64_t frame, Engine::Input& input) const;
    // Logs the dumps of frame `frame`; called after the world has stepped it.
    void Dump(std::int64_t frame, const Engine::World& world) const;

    [[nodiscard]] std::size_t CommandCount() const noexcept { return _commands.size(); }

private:
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseMove,
        MouseUp,
        FingerDown,
        FingerMove,
        FingerUp,
        Dump,
    };
    struct Command {
        Command(std::int64_t at, Kind what) : frame(at), kind(what) {}
        std::int64_t frame = 0;
        Kind kind = Kind::Dump;
        std::int32_t key = 0;
        std::int64_t finger = 0;
        Engine::Vector2 position;
        std::string path;
    };

    void Add(Command command);

    std::vector<Command> _commands; // in frame order, and in file order within a frame
};

} // namespace Host
