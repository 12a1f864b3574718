#include "ui_toolkit/OpenHyperlinks.h"

#include "engine/core/GameObject.h"
#include "engine/services/Browser.h"

namespace Utils {

void OpenHyperlinks::Awake() { pTextLabel = GetGameObject().GetComponent<Engine::Text>(); }

void OpenHyperlinks::Start()
{
    pCanvas = GetGameObject().GetComponentInParent<Engine::Canvas>();
    pCamera = nullptr;
}

std::string OpenHyperlinks::LinkAt(const Engine::Vector2& screenPoint) const
{
    Engine::Text* label = pTextLabel.Get();
    if (label == nullptr) {
        return {};
    }
    const int index = label->FindLinkAt(screenPoint, pCamera.Get());
    if (index < 0) {
        return {};
    }
    const std::vector<Engine::TextLink> links = label->Links();
    return static_cast<std::size_t>(index) < links.size() ? links[static_cast<std::size_t>(index)].id : std::string();
}

void OpenHyperlinks::OnPointerClick(Engine::PointerEventData& eventData)
{
    // Where the click was, so a tap on a touch screen finds its link as a mouse click does.
    const std::string link = LinkAt(eventData.position);
    if (!link.empty()) {
        Engine::Browser::OpenURL(link);
    }
}

} // namespace Utils
