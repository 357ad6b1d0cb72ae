#pragma once
// The game's scenes: boot, "Game" and the restart scene "LoadGame".
namespace scenes {

constexpr const char* kBoot = "StartGame";
constexpr const char* kGame = "Game";
constexpr const char* kLoadGame = "LoadGame";

// Registers every scene builder with the engine (idempotent).
void RegisterScenes();

}  // namespace scenes
