#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"
#include "ui/ZQManager.h"

// Key/value settings kept on the game server: fetched at login, changed
// locally and uploaded whole when something changed.
class ZQPlayerPrefs : public ZQManager<ZQPlayerPrefs> {
    ENGINE_COMPONENT(ZQPlayerPrefs, ZQManager<ZQPlayerPrefs>)
public:
    // In the order keys were first added: the upload order.
    std::vector<std::pair<std::string, std::string>> m_PlayerPrefs;
    bool m_bUpdated = false;
    // The server's answer to the last login fetch has been taken in.
    bool m_bReceived = false;

    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& szValue);
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key);
    static void SetFloat(const std::string& key, float value);

    std::string _GetString(const std::string& key) const;
    void _SetString(const std::string& key, const std::string& szValue);
    bool _HasKey(const std::string& key) const;

    // The login fetch; func runs whatever the reply says.
    void InitPlayerPrefs(CallBackFunction func);
    // Uploads the whole store when it changed.
    void UpdateData();
    void Create() override;
    engine::Routine IRun();

    // The fetch reply merged in: keys already in the store keep their values.
    void TakeSettings(const engine::Json& reply);

private:
    std::vector<std::pair<std::string, std::string>>::iterator Find(const std::string& key);
};
