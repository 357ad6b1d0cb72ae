#pragma once
// Boots the game scene for a benchmark: a private data folder, the built
// assets, connects held back (no server), two frames run.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/ZQGlobal.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Net.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "scenes/Scenes.h"

namespace bench {

// Returns the data folder, for EndGameScene.
inline std::filesystem::path BootGameScene(const std::string& name) {
    engine::Log::SetStderr(false);
    const auto data = std::filesystem::temp_directory_path() / ("zqbench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    engine::DataFolder::SetRoot(data);
    engine::Resources::SetRoot(ZQ_TEST_ASSETS);
    engine::TcpSocket::HoldConnects(true);
    engine::Runtime::Reset();
    ZQGlobal::ResetForTests();
    scenes::RegisterScenes();
    engine::Runtime::LoadSceneNow(scenes::kGame);
    engine::Runtime::Step(2);
    return data;
}

// Clears the scene, lets held connects go and removes the data folder.
inline void EndGameScene(const std::filesystem::path& data) {
    engine::Runtime::Reset();
    engine::TcpSocket::ReleaseConnects();
    engine::TcpSocket::HoldConnects(false);
    engine::TcpSocket::Sync();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

}  // namespace bench
