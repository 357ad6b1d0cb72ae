#include "net/ZQSocketManager.h"

#include "engine/Log.h"

void ZQSocketManager::CreateSocket(const std::vector<std::string>& List, int port) {
    engine::Log::Info("IP List Count " + std::to_string(List.size()));
    for (auto& h : List) engine::Log::Info(h);
    IPlist.insert(IPlist.end(), List.begin(), List.end());
    m_Port = port;
}

// Requests reach the server with the transport; until it is attached nothing
// leaves the device and no reply ever comes.
void ZQSocketManager::Close() {}
void ZQSocketManager::SaveGameData(RECEIVEFUCION) {}
void ZQSocketManager::CheckMail(CallBackFunctionRet) {}
void ZQSocketManager::GetPlayerData(RECEIVEFUCION) {}
void ZQSocketManager::UpdatePlayerData(const std::vector<std::pair<std::string, std::string>>&) {}

ENGINE_NO_METHODS(ZQSocketManager)
