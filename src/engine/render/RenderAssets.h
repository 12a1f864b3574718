#pragma once

namespace Engine {

class ResourceStore;

// Teaches a resource store to load the drawing assets:
// - Texture2D from ".png": the image as it is, clamped, bilinear;
// - Sprite from ".png": the whole image, with the pivot and border that the store's sprite atlases give
//   a sprite of the same name (the file's stem), else centred without border;
// - SpriteAtlas from ".json": an atlas description with its image (SpriteAtlas.h).
// The atlases under "SpriteAtlases" are read once, on the first sprite loaded, for those pivots.
void RegisterRenderLoaders(ResourceStore& store);

} // namespace Engine
