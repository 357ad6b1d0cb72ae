#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UnityEvent.h"

// The button of every screen. On top of a plain click: tab groups (the
// buttons under one parent select one another away), toggles, hold to
// repeat, click on press or on release, the press animation, sound and
// background fade, a selected and an unselected look, a disabled look with
// a refusal message, and a tutorial lock that covers the button until the
// tutorial chain reaches its step.
class ZQButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(ZQButton, engine::Component)
public:
    enum class ShowType { NORMAL = 0, NONE = 1 };
    struct ImageData {
        engine::Color m_kColor;
        engine::Handle<engine::Image> m_kImage;
    };
    using CBClickEvent = std::function<void()>;

    static constexpr const char* kDefaultSound = "UI_일반버튼클릭";
    // A release this far or farther from its press gives no click.
    static constexpr float kClickSlop = 10.0f;
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatRate = 0.01f;

    // Press sound; empty plays the default one.
    std::string m_szSound;
    // NONE: no look changes, no animation, no press fade.
    ShowType m_ShowType = ShowType::NORMAL;
    // Click on release (true) or on press (false).
    bool Upflag = false;
    // Hold to repeat: runs at once and again while held.
    bool m_bPressflag = false;
    // Shown and hidden when a click selects the button.
    std::vector<engine::Handle<engine::GameObject>> m_gShow;
    std::vector<engine::Handle<engine::GameObject>> m_gHide;
    // Shown while selected, and while not selected.
    std::vector<engine::Handle<engine::GameObject>> m_gToggle;
    std::vector<engine::Handle<engine::GameObject>> m_gToggle2;
    // The default tab of a group, or the start state of a toggle.
    bool m_bFirstSelect = false;
    // Tab group; 0 is no tab.
    int m_nLayer = 0;
    // The own image's picture in the selected and in the normal look.
    std::shared_ptr<engine::Sprite> m_kSelectImage;
    std::shared_ptr<engine::Sprite> m_kImage;
    // The selected look gives the images their recorded colour back.
    bool m_bSelectColor = false;
    // Remembered colour of the text; all zero is none.
    engine::Color m_kTextcolor{0, 0, 0, 0};
    // Recorded for every image when the button wakes.
    engine::Color m_kImagecolor{1, 1, 1, 1};
    bool m_bDisable = false;
    // Shown as a toast on release instead of the click.
    std::string m_szDisableMessage;
    engine::UnityEvent<> ClickFunction;
    engine::UnityEvent<> HideClickFunction;
    engine::UnityEvent<> DownFunction;
    engine::UnityEvent<> UpFunction;
    // Tutorial lock condition ("투토3오픈"...), empty for none.
    std::string ConditionString;
    // Shown while the condition is not met.
    engine::Handle<engine::GameObject> m_gLock;
    // For the scene's own use.
    int m_nNumber = 0;
    // Run once by the next run, then cleared.
    CBClickEvent CBClickFunction;
    // Another tab of the group was clicked: the tab keeps its state while off.
    bool m_bClicked = false;
    // Fades on press.
    engine::Handle<engine::Image> m_kBkimage;
    bool _bShow = true;
    // While the tutorial runs, selection leaves the toggle objects alone and
    // a deselecting click does nothing more.
    bool m_bUseTuto = false;
    // A tab that a second click deselects.
    bool m_bToggle = false;
    engine::Vector3 m_vMouse;
    // Where the last accepted press went down (z 0).
    engine::Vector3 m_Pos;
    std::vector<ImageData> m_kImageList;
    engine::Vector3 m_vOrgScale{1, 1, 1};

    bool m_bShow() const { return _bShow; }
    void m_bShow(bool value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // Presses the button by code.
    void ClickPlay() { _ClickPlay(); }
    // Refreshes the lock and the look.
    void UpdateData();
    void SetDisable(bool flag, const std::string& message = {});
    // The disabled look only: the button still works.
    void SetDisableView(bool flag, const std::string& message = {});
    // Selected, the others under the parent not.
    void ResetTogle();

    // Deselects the other buttons under the parent.
    void SetTapSelect();
    // Marks the other tabs of the group clicked; whether there was one.
    bool CheckTap();
    void AllClear();
    void Clear();

    // The tutorial runs (also while its dialog is missing).
    bool IsTuto() const;
    // The tutorial condition is met.
    bool CheckFunc() const;

    engine::Routine IPressRun();
    engine::Routine IConditionFunc();

private:
    void _ClickPlay();
    void OnRun(bool lists);
    void AniMation(bool down);
    void ShowType1();
    engine::Color FindColor(const engine::Image* image) const;
    // The images a look tints: on the object and its active descendants,
    // except those on an object with a button.
    std::vector<engine::Image*> Images() const;
    engine::Text* ButtonText() const;
    void RememberTextColor(const engine::Text& text);
    std::vector<ZQButton*> Group() const;
    engine::Image* OwnImage() const { return GetComponent<engine::Image>(); }

    // The last press was swallowed by the tutorial lock: its release cannot click.
    bool m_bRefused = false;
};
