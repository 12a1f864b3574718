/*
 * Picks the service panels' sprites out of the main atlas by name and hands them back in a style
 * object. A missing loader or a failed load returns the style as constructed, before any field is
 * set.
 */
#include "scenes/ServicePanels.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/resources/ResourceStore.h"

namespace Scenes {

Engine::ServicePanelStyle ServicePanelLook(Engine::ResourceStore& resources)
{
    Engine::ServicePanelStyle style;
    // Asked first, so Load runs only when the store can handle atlases.
    if (!resources.HasLoader<Engine::SpriteAtlas>()) {
        return style;
    }
    const auto atlas = resources.Load<Engine::SpriteAtlas>("SpriteAtlases/MainSpriteAtlas");
    if (!atlas) {
        return style;
    }
    style.Panel = atlas->GetSprite("panel");
    style.PanelInset = atlas->GetSprite("panel_inset");
    style.Button = atlas->GetSprite("button_normal");
    style.ConfirmButton = atlas->GetSprite("button_green_normal");
    style.RoundButton = atlas->GetSprite("button_round_normal");
    style.CloseIcon = atlas->GetSprite("icon_close");
    style.AdvertiserPicture = atlas->GetSprite("runner_california_jump_0");
    style.RewardPicture = atlas->GetSprite("icon_video_ad");
    return style;
}

} // namespace Scenes
