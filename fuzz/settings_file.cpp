// The local settings file on arbitrary bytes: the store reads it as its
// settings or as empty, never crashing, and the next change writes a file
// that reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "lib/FileLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("zq-settings-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        engine::DataFolder::SetRoot(d);
        return d;
    }();
    engine::Log::Clear();
    std::string path = engine::DataFolder::PathOf(FileLoader::kFileName);
    if (!engine::DataFolder::WriteFile(path, data, size)) std::abort();
    FileLoader::ForgetLoaded();
    (void)FileLoader::GetString("Name");
    (void)FileLoader::GetInt("Language");
    FileLoader::SetString("Probe", "1");
    FileLoader::ForgetLoaded();
    if (FileLoader::GetString("Probe") != "1") std::abort();
    return 0;
}
