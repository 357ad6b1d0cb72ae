#pragma once
#include <string>

#include "engine/Component.h"
#include "lib/ZQCallbacks.h"

// The sign-in window.
class ChangeLoginDlg : public engine::Component {
    ENGINE_COMPONENT(ChangeLoginDlg, engine::Component)
public:
    static ChangeLoginDlg* Instance() { return s_instance.Get(); }

    // Opened for the first start.
    bool m_bLogin = false;
    // Shown exactly while this is set.
    bool bShow = false;
    // Runs once when the window closes.
    CallBackFunction CloseFuction;

    void Awake() override { s_instance = engine::Handle<ChangeLoginDlg>(this); }

    // The first start: keeps the saved game id or makes a guest one, stores a
    // guest sign-in locally and opens in first-start mode; cb runs on close.
    void LoginShow(CallBackFunction cb);
    // Closes; the close callback runs once.
    void Close();

    // "Guest_" and a number no other device can be expected to draw.
    static std::string MakeGuestID();

private:
    inline static engine::Handle<ChangeLoginDlg> s_instance;
};
