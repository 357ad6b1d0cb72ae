#pragma once
// The few settings kept on the device rather than on the server (sign-in
// identity, language, music and sound switches): text values by key, mirrored
// whole in the file "GameFile" of the private data folder after every change.
// The file is read once per process; a restart of the game scene keeps the
// loaded store.
#include <cstdint>
#include <memory>
#include <string>

#include "lib/ZQJSon.h"

class FileLoader {
public:
    static inline std::shared_ptr<ZQJSon> m_kJson;
    static inline bool m_bloaded = false;

    static constexpr const char* kFileName = "GameFile";

    static bool HasKey(const std::string& key);
    static std::string GetString(const std::string& key);
    static int32_t GetInt(const std::string& key);
    static float GetFloat(const std::string& key);

    static void SetString(const std::string& key, const std::string& text);
    static void SetInt(const std::string& key, int32_t n);
    static void SetFloat(const std::string& key, float x);
    static void DeleteAll();

    // Reads the file on the first call of the process; later calls give true.
    static bool Load();
    static void Save();

    // Tests: forget the loaded store, as a new process would.
    static void ForgetLoaded();
};
