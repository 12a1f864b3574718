#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Testing {

// Records the animation events (messages) its object receives.
class MessageRecorder final : public Component {
public:
    explicit MessageRecorder(std::vector<std::string>& log, std::vector<std::string> handled = {})
        : _log(&log), _handled(std::move(handled))
    {
    }

    bool ReceiveMessage(const std::string& method) override
    {
        _log->push_back(method);
        return _handled.empty() || std::find(_handled.begin(), _handled.end(), method) != _handled.end();
    }

private:
    std::vector<std::string>* _log;
    std::vector<std::string> _handled;
};

inline std::shared_ptr<Sprite> MakeSprite(const std::string& name)
{
    return Sprite::Create(Texture2D::Solid(4, 4, Color32{255, 255, 255, 255}, name), name);
}

// A clip of `length` seconds that moves the root's local x from 0 to `length` (so x reads the clip time).
inline std::shared_ptr<AnimationClip> TimeClip(const std::string& name, float length, WrapMode wrap = WrapMode::Once)
{
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0F, 0.0F, length, length));
    clip->SetWrapMode(wrap);
    return clip;
}

} // namespace Engine::Testing
