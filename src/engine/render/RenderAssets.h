#pragma once

#include <memory>
#include <string_view>

namespace Engine {

class ResourceStore;
class Sprite;

// Teaches a resource store to load the drawing assets:
// - Texture2D from ".png": the image as it is, clamped, bilinear;
// - Sprite from ".png": the whole image, with the pivot and border that the store's sprite atlases give
//   a sprite of the same name (the file's stem), else centred without border;
// - SpriteAtlas from ".json": an atlas description with its image (SpriteAtlas.h).
// The atlases under "SpriteAtlases" are read once, on the first sprite loaded, for those pivots.
void RegisterRenderLoaders(ResourceStore& store);

// The sprite a resource path names, such as a catalogue's "Sprites/icon_coin". Sprites ship in the atlases
// under "SpriteAtlases" alone, so the path's last part is looked up there by name first; a picture file
// at the path itself is the fallback. Null when neither has it, or the store reads no atlases.
[[nodiscard]] std::shared_ptr<Sprite> LoadSpriteByPath(ResourceStore& store, std::string_view path);

} // namespace Engine
