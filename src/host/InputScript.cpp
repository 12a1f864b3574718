/*
 * Turns a text script into a list of timed commands and plays them back by frame number. Load
 * reads the text and hands it to Parse, which gives up at the first bad line and otherwise files
 * commands through Add, keeping the list sorted by frame. Feed and Dump both find a frame's
 * commands by binary search in that list and leave it unchanged. Feed passes events to the input
 * service, while Dump looks objects up by path in the loaded scenes and logs them with their
 * children.
 */
#include "host/InputScript.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageError.h"
#include "engine/ui/Text.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <fmt/format.h>
#include <sstream>
#include <stdexcept>

namespace Host {

namespace {

// A carriage return counts as blank, so a script with Windows line ends reads the same.
std::string Trim(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r");
    // Text of blanks alone has to leave here, since substr throws when it is given npos as its
    // start.
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// Reads the numbers a command needs, and nothing more.
class Arguments final {
public:
    // Shares the caller's stream, from which the frame and the command name have already been
    // taken, so reading goes on right behind them. The stream must outlive this object.
    Arguments(std::istringstream& stream, std::size_t line) : _stream(stream), _line(line) {}

    template <typename T>
    T Number(const char* what)
    {
        T value{};
        if (!(_stream >> value)) {
            throw Error(std::string("expects ") + what);
        }
        return value;
    }
    // Braces evaluate their elements from left to right, so x is read before y; arguments in
    // parentheses would have no fixed order.
    Engine::Vector2 Position() { return {Number<float>("an x position"), Number<float>("a y position")}; }
    // Takes the line's remainder as one piece, so that a name with a space, such as "Keypad
    // Enter", stays whole.
    std::string Rest()
    {
        std::string rest;
        std::getline(_stream, rest);
        return Trim(rest);
    }
    void End()
    {
        std::string extra;
        // A failed read means the line is used up, which is the good case. For "mouse-up 10 20 30"
        // the read yields "30" and the line is refused.
        if (_stream >> extra) {
            throw Error("has more than it needs: \"" + extra + "\"");
        }
    }
    // Builds the exception without throwing it; the throw stays visible where the check is made.
    [[nodiscard]] std::invalid_argument Error(const std::string& what) const
    {
        return std::invalid_argument(fmt::format("line {}: the command {}", _line, what));
    }

private:
    std::istringstream& _stream;
    std::size_t _line;
};

// Logs an object before its children, depth first. The path grows by one name per level, so each
// logged line can be understood alone.
void DumpTree(const Engine::GameObject& object, const std::string& path, std::int64_t frame)
{
    const Engine::Vector3 p = object.GetTransform().Position();
    // A label says what it shows and a sprite what it draws, so that a run can be checked against what the
    // player saw.
    const auto* label = object.GetComponent<Engine::Text>();
    const auto* renderer = object.GetComponent<Engine::SpriteRenderer>();
    // An object without a renderer and a renderer without a sprite both end up as null here, and
    // the line then names no sprite.
    const Engine::Sprite* sprite = renderer != nullptr ? renderer->GetSprite().get() : nullptr;
    Engine::Debug::Log(fmt::format("[dump {}] {} ({:.3f}, {:.3f}, {:.3f}) {}{}{}", frame,
        object.ActiveInHierarchy() ? "active" : "inactive", p.x, p.y, p.z, path,
        label != nullptr ? fmt::format(" text \"{}\"", label->GetText()) : std::string(),
        sprite != nullptr ? fmt::format(" sprite \"{}\"", sprite->Name()) : std::string()));
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const Engine::GameObject& child = object.Child(i);
        // Objects on their way out still hang in the tree; skipping one leaves out everything
        // below it too.
        if (!child.MarkedForDestroy()) {
            DumpTree(child, path + "/" + child.Name(), frame);
        }
    }
}

// Walks a path such as "Runway/Lane0": the first name must match a root object, each further name
// a child of the object found so far. Returns the first full match in scene order, or null when
// there is none or the path is empty.
const Engine::GameObject* FindPath(const Engine::World& world, const std::string& path)
{
    std::vector<std::string> names;
    std::istringstream parts(path);
    for (std::string name; std::getline(parts, name, '/');) {
        names.push_back(name);
    }
    if (names.empty()) {
        return nullptr;
    }
    for (Engine::Scene* scene : world.LoadedScenes()) {
        for (const Engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->Name() != names.front() || root->MarkedForDestroy()) {
                continue;
            }
            const Engine::GameObject* found = root;
            for (std::size_t i = 1; i < names.size() && found != nullptr; ++i) {
                found = found->FindChild(names[i]);
            }
            // Roots can share a name, so a root that lacks the rest of the path does not end the
            // search; the next one is tried.
            if (found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

InputScript InputScript::Load(const std::filesystem::path& file)
{
    std::istringstream in;
    try {
        in.str(Engine::Storage::ReadAllText(file, MaxFileBytes));
    } catch (const Engine::Storage::StorageError& error) {
        // Storage errors become invalid_argument, so a caller has one exception type to handle for
        // a script that cannot be used.
        throw std::invalid_argument(std::string("cannot read the input script: ") + error.what());
    }
    try {
        return Parse(in);
    } catch (const std::invalid_argument& error) {
        // Parse knows only line numbers, so the file's name is put in front here.
        throw std::invalid_argument(file.string() + ", " + error.what());
    }
}

InputScript InputScript::Parse(std::istream& in)
{
    InputScript script;
    std::string text;
    for (std::size_t line = 1; std::getline(in, text); ++line) {
        // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts the line
        // wherever it stands, so no key name or path can contain one.
        text = Trim(text.substr(0, text.find('#')));
        if (text.empty()) {
            continue;
        }
        std::istringstream stream(text);
        Arguments arguments(stream, line);
        std::int64_t frame = 0;
        std::string name;
        if (!(stream >> frame) || frame < 1) {
            throw std::invalid_argument(
                fmt::format("line {}: a command starts with its frame number, 1 or more", line));
        }
        if (!(stream >> name)) {
            throw std::invalid_argument(fmt::format("line {}: a frame number without a command", line));
        }
        // Uses up the rest of the line, so it can be called only once per line and needs no End()
        // after it.
        const auto key = [&](Kind kind) {
            const std::string keyName = arguments.Rest();
            const SDL_Keycode code = SDL_GetKeyFromName(keyName.c_str());
            if (code == SDLK_UNKNOWN) {
                throw arguments.Error(name + " names no key SDL knows: \"" + keyName + "\"");
            }
            Command command(frame, kind);
            command.key = static_cast<std::int32_t>(code);
            return command;
        };
        if (name == "key-down") {
            script.Add(key(Kind::KeyDown));
        } else if (name == "key-up") {
            script.Add(key(Kind::KeyUp));
        } else if (name == "key") {
            Command down = key(Kind::KeyDown);
            // Copied because the key's name has already been read from the line. "30 key Space"
            // becomes a press at frame 30 and a release at frame 31.
            Command up = down;
            up.kind = Kind::KeyUp;
            up.frame = frame + 1;
            script.Add(down);
            script.Add(up);
        } else if (name == "mouse-down" || name == "mouse-move" || name == "mouse-up") {
            const Kind kind = name == "mouse-down" ? Kind::MouseDown
                : name == "mouse-move"             ? Kind::MouseMove
                                                   : Kind::MouseUp;
            Command command(frame, kind);
            command.position = arguments.Position();
            arguments.End();
            script.Add(command);
        } else if (name == "drag") {
            const Engine::Vector2 from = arguments.Position();
            const Engine::Vector2 to = arguments.Position();
            const auto frames = arguments.Number<std::int64_t>("a number of frames, 1 or more");
            arguments.End();
            if (frames < 1) {
                throw arguments.Error("drag moves over 1 frame or more");
            }
            // "50 drag 200 300 200 500 6" presses at frame 50, moves in frames 51 to 56 and
            // releases at frame 57. The third move is at 3/6 of the way, which is (200, 400).
            Command down(frame, Kind::MouseDown);
            down.position = from;
            script.Add(down);
            for (std::int64_t i = 1; i <= frames; ++i) {
                Command move(frame + i, Kind::MouseMove);
                // Both counts are cast before dividing, as whole numbers would give 0 for each
                // step but the last. In the last step the fraction is 1, so the pointer arrives
                // before the release.
                move.position = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
                script.Add(move);
            }
            Command up(frame + frames + 1, Kind::MouseUp);
            up.position = to;
            script.Add(up);
        } else if (name == "finger-down" || name == "finger-move" || name == "finger-up") {
            const Kind kind = name == "finger-down" ? Kind::FingerDown
                : name == "finger-move"             ? Kind::FingerMove
                                                    : Kind::FingerUp;
            Command command(frame, kind);
            command.finger = arguments.Number<std::int64_t>("a finger id");
            command.position = arguments.Position();
            arguments.End();
            script.Add(command);
        } else if (name == "dump") {
            Command command(frame, Kind::Dump);
            command.path = arguments.Rest();
            if (command.path.empty()) {
                throw arguments.Error("dump needs the path of an object, such as Runway/Lane0");
            }
            script.Add(command);
        } else {
            throw arguments.Error("\"" + name + "\" is unknown; the README lists the commands");
        }
    }
    return script;
}

void InputScript::Add(Command command)
{
    // upper_bound points behind the commands already held for this frame, which keeps file order
    // among them: with frames 30, 30 and 40 held, another 30 goes third. The script's lines may
    // therefore name frames in any order.
    const auto after = std::upper_bound(_commands.begin(), _commands.end(), command.frame,
        [](std::int64_t frame, const Command& existing) { return frame < existing.frame; });
    _commands.insert(after, std::move(command));
}

void InputScript::Feed(std::int64_t frame, Engine::Input& input) const
{
    // Gives the first command at this frame or later. With commands at 30 and 40, frame 35 lands
    // on 40 and the loop below does not run.
    const auto first = std::lower_bound(_commands.begin(), _commands.end(), frame,
        [](const Command& existing, std::int64_t wanted) { return existing.frame < wanted; });
    for (auto it = first; it != _commands.end() && it->frame == frame; ++it) {
        switch (it->kind) {
        case Kind::KeyDown: input.InjectKeyDown(static_cast<Engine::KeyCode>(it->key)); break;
        case Kind::KeyUp: input.InjectKeyUp(static_cast<Engine::KeyCode>(it->key)); break;
        case Kind::MouseDown:
            // Moving first puts the pointer at the spot of the press even when the script has no
            // mouse-move before it.
            input.InjectMouseMove(it->position);
            input.InjectMouseButtonDown(Engine::Input::PrimaryButton, it->position);
            break;
        case Kind::MouseMove: input.InjectMouseMove(it->position); break;
        case Kind::MouseUp: input.InjectMouseButtonUp(Engine::Input::PrimaryButton, it->position); break;
        case Kind::FingerDown: input.InjectFingerDown(it->finger, it->position); break;
        case Kind::FingerMove: input.InjectFingerMove(it->finger, it->position); break;
        case Kind::FingerUp: input.InjectFingerUp(it->finger, it->position); break;
        // Dumps share the list with the events but wait for Dump, after the world has stepped.
        case Kind::Dump: break;
        }
    }
}

void InputScript::Dump(std::int64_t frame, const Engine::World& world) const
{
    const auto first = std::lower_bound(_commands.begin(), _commands.end(), frame,
        [](const Command& existing, std::int64_t wanted) { return existing.frame < wanted; });
    for (auto it = first; it != _commands.end() && it->frame == frame; ++it) {
        if (it->kind != Kind::Dump) {
            continue;
        }
        if (const Engine::GameObject* object = FindPath(world, it->path)) {
            DumpTree(*object, it->path, frame);
        } else {
            // A path that matches nothing only warns, so the run and the frame's other dumps go
            // on.
            Engine::Debug::LogWarning(fmt::format("[dump {}] no object at {}", frame, it->path));
        }
    }
}

} // namespace Host
