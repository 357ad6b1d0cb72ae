#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Json.h"
#include "lib/ZQCallbacks.h"
#include "ui/ZQManager.h"

// The server request layer: one operation per request of the game.
class ZQSocketManager : public ZQManager<ZQSocketManager> {
    ENGINE_COMPONENT(ZQSocketManager, ZQManager<ZQSocketManager>)
public:
    std::vector<std::string> IPlist;
    int m_Port = 0;
    bool m_bReceiveCheck = false;

    void CreateSocket(const std::vector<std::string>& List, int port);
    void Close();
    void SaveGameData(RECEIVEFUCION fuc = nullptr);
    void CheckMail(CallBackFunctionRet func);
    void GetPlayerData(RECEIVEFUCION fuc);
    void UpdatePlayerData(const std::vector<std::pair<std::string, std::string>>& Playerdata);
};
