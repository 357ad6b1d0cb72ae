#pragma once
#include "engine/GameObject.h"

// The game's scenes: boot, "Game" and the restart scene "LoadGame".
class ZQSocketManager;
namespace engine {
class GameObject;
}

namespace scenes {

constexpr const char* kBoot = "StartGame";
constexpr const char* kGame = "Game";
constexpr const char* kLoadGame = "LoadGame";

// The root "ZQMainGame" and its managers, as the game scene has them (the
// operator tool's scene has them too).
engine::GameObject* BuildRoot();

// Registers every scene builder with the engine (idempotent).
void RegisterScenes();

// The root's request manager "ZQSocketManager" with its own connection.
ZQSocketManager* AddRequests(engine::GameObject* root);

}  // namespace scenes
