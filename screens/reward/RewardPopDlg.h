#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"

// The reward popup: shows a figure, a title and amounts; it never grants.
class RewardPopDlg : public engine::Component {
    ENGINE_COMPONENT(RewardPopDlg, engine::Component)
public:
    // What the popup shows.
    struct Content {
        int num = 0;  // the figure: 0 the hero, 1-4 a companion, 5 the ad monster
        std::string sztitle;
        std::string szsubtitle;
        std::string szSkin;
        int Gem = 0;
        int Emerald = 0;
        double Gold = 0;
    };

    static RewardPopDlg* Instance() { return s_instance.Get(); }

    // Shown exactly while this is set.
    bool bShow = false;
    Content m_kShown;
    // Runs once when the popup closes.
    CallBackFunction CloseFuction;

    void Awake() override { s_instance = engine::Handle<RewardPopDlg>(this); }

    // Opens half a second later with these lines.
    void Show(int num, const std::string& sztitle, const std::string& szsubtitle, const std::string& szSkin,
              int Gem, int Emerald, double Gold, CallBackFunction closefunc);
    engine::Routine IStart(Content content, CallBackFunction closefunc);
    // Closes; the close callback runs once.
    void Close();

private:
    inline static engine::Handle<RewardPopDlg> s_instance;
};
