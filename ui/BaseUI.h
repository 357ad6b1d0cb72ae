#pragma once
#include <functional>
#include <map>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Math.h"

class SlotItemUI;

// Root of every window: the shown flag, a one-shot close callback, the
// registry of numbered windows and the operations through which windows,
// their lists and list rows talk to each other.
class BaseUI : public engine::Component {
    ENGINE_COMPONENT(BaseUI, engine::Component)
public:
    enum class UINUMBER { NONE = 0, RELICE = 1, SKILLINVEN = 2, SKILLINVENSUB = 3, FRIENDJOB = 4 };
    // A window's close callback; also what message windows are handed.
    using CBClose = std::function<void()>;
    // A generic UI step.
    using CBFunction = std::function<void()>;

    UINUMBER m_nUINumber = UINUMBER::NONE;
    // Numbered windows that have opened; entries stay for the process.
    inline static std::map<UINUMBER, engine::Handle<BaseUI>> g_UIList;
    // The window that opened last, and the last that opened inside a popup layer.
    inline static engine::Handle<BaseUI> m_gWindow;
    inline static engine::Handle<BaseUI> m_gPopupUI;
    // Run once by the next Close, then cleared.
    CBClose CloseFuction;
    // The window counts as shown exactly while this is set.
    bool bShow = false;
    bool m_bShow() const { return bShow; }
    void m_bShow(bool v) {
        if (v && !bShow) Shown(*this);
        bShow = v;
    }
    // Told of every window whose shown flag rises, as it rises: whoever
    // follows the game (the headless runner) without walking the scene.
    inline static std::function<void(BaseUI&)> OnWindowShown;
    static void Shown(BaseUI& w) {
        if (OnWindowShown) OnWindowShown(w);
    }
    // Which group of row objects the window's list rows show.
    int m_nGroupType = 1;

    // Registers a numbered window the first time it opens.
    virtual void Open();
    virtual void EmptySlot() {}
    // A server list reply of the window's list.
    virtual void ReceiveDB(const engine::Json& jData);
    // Runs the close callback once.
    virtual void Close();
    virtual void SetShow(bool bflag);
    virtual void BaseClose() {}
    // Row num of the window's list was selected, or clicked.
    virtual void OnSelect(int num);
    virtual void OnButtonClick(int num);
    virtual void UpdateData() {}
    // The row view of row `number` was bound.
    virtual void SetSlotUI(int number, SlotItemUI* slot);
    // The buy step of shop row num was confirmed.
    virtual void OnBuy(int num);
    virtual void OnEscKey() { OnExit(); }
    virtual void OnExit() { Close(); }

    bool IsShow() const { return bShow; }
    static BaseUI* FindUI(UINUMBER number);
    engine::Vector3 GetLocalPos(engine::GameObject* gChild) const;

protected:
    // A numbered window waking after a scene reload takes over the entry of
    // the destroyed one, which could never answer again.
    void ReclaimNumber();
};
