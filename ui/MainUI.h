#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "ui/ZQSingleton.h"

class BaseUI;

// The UI root of the game scene: opens the first window at start, refreshes
// every value view on request and holds what windows and buttons share.
class MainUI : public ZQSingleton<MainUI> {
    ENGINE_COMPONENT(MainUI, ZQSingleton<MainUI>)
public:
    // Duration of the tab outline marker's move.
    float m_OutlineTime = 0.5f;
    engine::Handle<engine::GameObject> m_gOutline;
    // 0 "Down" and 1 "Up": a button's press and release; 2 "UpUI" and
    // 3 "DownUI": a window's slide in and out.
    std::array<std::shared_ptr<engine::AnimationClip>, 4> m_AniClip;
    // The UI camera (a camera component), for floating damage texts.
    engine::Handle<engine::Component> m_UICamera;
    // Opened at start.
    engine::Handle<BaseUI> m_gStartOpen;
    // Parent of the floating damage texts.
    engine::Handle<engine::GameObject> m_gTempUI;
    // Activated at start.
    std::vector<engine::Handle<engine::GameObject>> StartUI;

    void Start() override;

    // The game scene's UI root: a canvas, the slide and press clips, the
    // app's "Visible" and the floating-text layer "TempUI".
    static MainUI* Build();

    // Every show switch below the root, then every value view; inactive ones
    // too when bshowflag is set.
    void UpdateAllUI(bool bshowflag);
    void UpdateShowUI();
    void UpdateValuedUI();
    void LoadUI() {}
    void OnPressDown();
    void OnPressUp();
};
