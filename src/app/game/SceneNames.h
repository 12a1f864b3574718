#pragma once

// The game's scenes by name: the scene set-up registers a builder under each, the start-up flow and
// the host load them.
namespace SceneNames {

inline constexpr char AppScene[] = "AppScene";
inline constexpr char StartScene[] = "StartScene";
inline constexpr char ManagementScene[] = "ManagementScene";
inline constexpr char GameScene[] = "GameScene";
inline constexpr char GameRestarter[] = "GameRestarter";
// Loaded only with --scene, for developers.
inline constexpr char ToolkitScene[] = "ToolkitScene";

} // namespace SceneNames
