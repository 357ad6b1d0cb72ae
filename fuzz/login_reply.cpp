// The login reply intake on an arbitrary BSON document, in the booted game:
// it loads or refuses, never crashing, and leaves every balance and count
// finite and not below 0.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Bson.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "lib/FileLoader.h"
#include "scenes/Scenes.h"

namespace {

// The process id in the folder name keeps fuzz processes running side by side out of each other's
// data. False means the game scene was not reached or a manager is missing.
bool Boot() {
    engine::Log::SetStderr(false);
    auto dir = std::filesystem::temp_directory_path() / ("zq-login-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::DataFolder::SetRoot(dir);
    engine::Resources::SetRoot(ZQ_TEST_ASSETS);
    // Settings read before the root moved would otherwise stay in use.
    FileLoader::ForgetLoaded();
    scenes::RegisterScenes();
    engine::Runtime::LoadSceneNow(scenes::kBoot);
    return engine::Runtime::RunUntil([] { return engine::SceneManager::ActiveScene() == scenes::kGame; }, 300) &&
           ZQHeroManager::Instance() && ZQInvenManager::Instance() && ZQCoinManager::Instance();
}

// Infinity passes v >= 0, so isfinite is what refuses it; NaN fails both tests.
bool Count(double v) { return std::isfinite(v) && v >= 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Booting happens once, on the first input; later inputs meet the game state that earlier ones
    // left.
    static const bool booted = Boot();
    if (!booted) std::abort();
    engine::Json reply;
    try {
        reply = engine::BsonDecode(data, size);
    } catch (const engine::BsonError&) {
        return 0;
    }
    ZQHeroManager* profile = ZQHeroManager::Instance();
    // The same profile serves every input, so rewards left from an earlier reply are dropped
    // first.
    profile->DailyReward.clear();
    profile->TakeData(reply);
    // Empty slots in the list are allowed and skipped.
    for (const auto& rec : ZQInvenManager::Instance()->m_nInvenDB)
        if (rec && (!Count(rec->NCount()) || rec->NLevel() < 0)) std::abort();
    if (profile->DayCount < 0 || profile->ActiveSkillCount < 0 || profile->AllMailID < 0 || ZQGlobal::DAYCOUNT < 0 ||
        ZQGlobal::TODAY_TICKET < 0 || !Count(profile->ManaRate))
        std::abort();
    // Running a frame on the loaded values makes a crash in their later use count against this
    // input.
    engine::Runtime::Step();
    engine::Log::Clear();
    return 0;
}
