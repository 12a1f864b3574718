#pragma once

namespace Engine {

class ResourceStore;

// Lets the store serve AudioClip assets from ".wav" files. A file that is no readable WAV gives no clip
// (the store logs it as an error naming the file).
void RegisterAudioClipLoader(ResourceStore& store);

} // namespace Engine
