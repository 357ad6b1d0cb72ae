#pragma once
// The game scene ready to play without a server: the tables loaded, a fresh
// player, the hero made, a socket that keeps nothing and dials nobody, and
// the game page open on its first hunt.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "battle/ZQNumberFntManager.h"
#include "battle/ZQStageManager.h"
#include "bench/GameSceneBench.h"
#include "data/ZQInvenManager.h"
#include "data/ZQTableManager.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Json.h"
#include "lib/ZQLib.h"
#include "net/ZQSocket.h"
#include "net/ZQSocketManager.h"

namespace bench {

class QuietSocket : public ZQSocket {
    ENGINE_COMPONENT(QuietSocket, ZQSocket)
public:
    void Send(const engine::Json&, RECEIVEFUCION) override {}
    void Connect(RECEIVEFUCION) override {}
    void Create(const std::vector<std::string>&, int) override {}
};

inline GamePlay* OpenPlayPage(uint32_t seed) {
    engine::Device::Seed(seed);
    ZQLib::RandomInit(static_cast<int32_t>(seed));
    ZQTableManager::Instance()->ReceiveCSV(engine::MakeObject());
    ZQGlobal::g_bDamageFlag = true;
    if (auto* fnt = ZQNumberFntManager::Instance()) fnt->CreateData();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographic(true);
    ZQInvenManager::Instance()->AddJObject(engine::MakeArray());
    auto* quiet = engine::GameObject::Create("QuietSocket")->AddComponent<QuietSocket>();
    ZQSocketManager::Instance()->m_kSock = engine::Handle<ZQSocket>(quiet);
    ZQHero::Instance()->Create("skin1", 1, 0, 0);
    GamePlay* page = GamePlay::Instance();
    page->Open();
    return page;
}

// Objects in the scene, active or not.
inline int64_t LiveObjects() {
    int64_t n = 0;
    std::vector<engine::GameObject*> stack = engine::Runtime::Roots();
    while (!stack.empty()) {
        engine::GameObject* g = stack.back();
        stack.pop_back();
        ++n;
        for (const auto& c : g->children()) stack.push_back(c.get());
    }
    return n;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 where there is none.
inline int64_t StatusKb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::atoll(line.c_str() + key.size() + 1);
    return 0;
}

}  // namespace bench
