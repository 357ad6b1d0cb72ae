#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "lib/ZQCallbacks.h"
#include "ui/PopupWindow.h"
#include "ui/ZQText.h"

// The reward popup: shows a figure, a title and amounts; it never grants.
// A popup asked for while another shows waits its turn, with its own close
// action.
class RewardPopDlg : public PopupWindow<RewardPopDlg> {
    ENGINE_COMPONENT(RewardPopDlg, PopupWindow<RewardPopDlg>)
public:
    static constexpr int kFigures = 6;
    static constexpr float kDelay = 0.5f;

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

    engine::Handle<ZQText> m_kTitle, m_kSubtitle;
    std::vector<engine::Handle<engine::GameObject>> m_gObject;
    // each amount sits in a line shown or hidden with it
    engine::Handle<ZQText> m_kGem, m_kEmerald, m_kGold;

    Content m_kShown;

    void Awake() override;

    // Opens half a second later (or, behind a shown popup, when its turn
    // comes) with these lines; closefunc runs once when it closes.
    void Show(int num, const std::string& sztitle, const std::string& szsubtitle, const std::string& szSkin,
              int Gem, int Emerald, double Gold, CallBackFunction closefunc);
    engine::Routine IStart(Content content, CallBackFunction closefunc);
    // Closes a shown popup and lets the next asked one in; one not shown yet
    // keeps its pending open.
    void Close() override;

    // Popups asked for and not shown yet.
    std::size_t Waiting() const { return m_kWaiting.size(); }

    static void BuildView(engine::GameObject& root);

private:
    struct Asked {
        Content content;
        CallBackFunction closefunc;
        float due = 0;  // game time from which it may show
    };
    std::deque<Asked> m_kWaiting;

    void ShowNext();
    engine::Routine IWaitNext(float fsec);
    void Present(Asked asked);
    static engine::GameObject* AmountLine(const engine::Handle<ZQText>& text);
};
