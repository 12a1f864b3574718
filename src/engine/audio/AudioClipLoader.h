#pragma once

namespace Engine {

class ResourceStore;

// Lets the store serve AudioClip assets from ".wav" files (samples read when first played) and from
// ".ogg" Ogg Vorbis files (streamed by the audio device); only the headers are read when loading. For a
// name with both, the WAV file wins. A file that is no readable WAV or Ogg Vorbis gives no clip (the
// store logs it as an error naming the file).
void RegisterAudioClipLoader(ResourceStore& store);

} // namespace Engine
