#pragma once
#include "ui/PopupWindow.h"
#include "ui/WindowUI.h"

// The developers' cheat panel: buttons that grant large amounts to the local
// player. Only zqtool and the tests have it; the player's runner cannot
// reach it.
class ChitDlg : public PopupWindow<ChitDlg> {
    ENGINE_COMPONENT(ChitDlg, PopupWindow<ChitDlg>)
public:
    // The amount of every currency grant.
    double lvalue = 1e9;

    // Currencies, each saved at once.
    void OnGold();
    void OnExp();
    void OnEmerald();
    void OnQube();
    void OnDice();
    void OnWind();
    void OnWater();
    void OnLand();
    void OnFire();
    void OnTicket();
    // Draws at summon level 9, left to the next save.
    void OnWeapon();
    void OnAcessary();
    void OnRelice();
    void OnSkill();
    void OnFriend();
    void OnAllSkill();

    static void BuildView(engine::GameObject& root);
};

// An empty window for the developers to start a new one from.
class Sample_DialogBox : public WindowUI<Sample_DialogBox> {
    ENGINE_COMPONENT(Sample_DialogBox, WindowUI<Sample_DialogBox>)
public:
    static void BuildView(engine::GameObject& root);
};
