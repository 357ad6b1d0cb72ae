#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

// Root object of the game scene: start-up, Escape, pause, quit and restart.
class ZQMainGame : public engine::Component {
    ENGINE_COMPONENT(ZQMainGame, engine::Component)
public:
    // The name dialog's callback: an account id and a name.
    using LoginFunc = std::function<void(const std::string& szID, const std::string& szName)>;

    struct NUserInfo {
        std::string name;
        std::string userid;
        std::string logintype;
        std::string pass;
    };

    static ZQMainGame* Instance() { return s_instance.Get(); }

    bool m_bCreated = false;
    bool m_bVibration = false;
    bool m_bManagerTool = false;
    int m_nPort = 30001;
    std::string m_szLocalIP = "127.0.0.1";

    // Fields of the scene that no code reads.
    std::string m_szID;
    std::string m_szPass;
    std::string m_szName = "PC";
    std::string m_szLocalIP2 = "127.0.0.1";
    std::string m_szSpareIP = "127.0.0.1";
    bool m_bTest1 = false;
    bool m_bTest2 = false;
    bool m_bTest3 = false;
    bool m_bRelease1 = false;
    bool m_bRelease2 = false;
    bool m_bRelease3 = false;
    NUserInfo m_kUserInfo;

    // The host list built at start.
    std::vector<std::string> m_kHosts;

    int GetVersion() const { return 10000; }
    static std::string GetGameID();
    static void SetGameID(const std::string& sz);
    static std::string GetLoginType();
    static std::string GetLoginID();

    void ResetGame();
    void Quit();
    void OnExit();
    // After "저장후 종료": the save leaves the device (bounded), then the app quits.
    engine::Routine ISaveQuit();
    static constexpr float kSaveQuitSeconds = 3.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    inline static engine::Handle<ZQMainGame> s_instance;
};
