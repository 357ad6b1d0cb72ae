#pragma once
#include <string>

#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"
#include "ui/PopupWindow.h"

// The reward popup: shows a figure, a title and amounts; it never grants.
class RewardPopDlg : public PopupWindow<RewardPopDlg> {
    ENGINE_COMPONENT(RewardPopDlg, PopupWindow<RewardPopDlg>)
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

    Content m_kShown;

    void Awake() override;

    // Opens half a second later with these lines; closefunc runs once when
    // it closes.
    void Show(int num, const std::string& sztitle, const std::string& szsubtitle, const std::string& szSkin,
              int Gem, int Emerald, double Gold, CallBackFunction closefunc);
    engine::Routine IStart(Content content, CallBackFunction closefunc);
    // Closes a shown popup; one not shown yet keeps its pending open.
    void Close() override;

    static void BuildView(engine::GameObject& root);
};
