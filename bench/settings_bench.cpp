// What the local settings file costs a new player's boot: the fourteen
// changes the title, the guest sign-in and the ranking page's nickname make,
// each rewriting the file at once, starting from a data folder without it.
// One change of an existing file is timed on its own too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "lib/FileLoader.h"

namespace {

std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() / ("zqbench-settings-" + std::to_string(::getpid()));
}

void FreshFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    std::filesystem::create_directories(Folder());
    engine::DataFolder::SetRoot(Folder());
    FileLoader::ForgetLoaded();
}

void SetGameID(const std::string& id) {
    FileLoader::SetString("GameID", id);
    FileLoader::SetString("GameID2", id);
    FileLoader::SetString("GameID3", id);
}

void BM_NewPlayerBootSettings(benchmark::State& state) {
    engine::Log::SetStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        FreshFolder();
        state.ResumeTiming();
        FileLoader::SetInt("Language", 0);  // the title: no language yet
        // the guest sign-in: a new identity on a clean file
        FileLoader::DeleteAll();
        FileLoader::SetInt("UserInfo", 1);
        FileLoader::SetString("LoginType", "Guest");
        SetGameID("Guest_123456");
        FileLoader::SetString("Name", "Guest_123456");
        // the ranking page's nickname
        FileLoader::SetString("UserInfo", "1");
        FileLoader::SetString("LoginType", "Guest");
        FileLoader::SetString("Name", "Nick");
        SetGameID("Guest_123456");
    }
    if (FileLoader::GetString("Name") != "Nick") state.SkipWithError("the settings did not keep the nickname");
    FileLoader::ForgetLoaded();
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
}
BENCHMARK(BM_NewPlayerBootSettings)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ChangeOneSetting(benchmark::State& state) {
    engine::Log::SetStderr(false);
    FreshFolder();
    FileLoader::SetString("Name", "Nick");
    int n = 0;
    for (auto _ : state) FileLoader::SetInt("Language", n++ % 5);
    FileLoader::ForgetLoaded();
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
}
BENCHMARK(BM_ChangeOneSetting)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace
