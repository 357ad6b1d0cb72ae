#pragma once
#include <string>
#include <vector>

#include "ui/PopupWindow.h"
#include "ui/ViewTree.h"

// The sign-in window. At the first start it stores a guest identity and
// offers the guest sign-in; closing it hands over to its opener.
class ChangeLoginDlg : public PopupWindow<ChangeLoginDlg> {
    ENGINE_COMPONENT(ChangeLoginDlg, PopupWindow<ChangeLoginDlg>)
public:
    // The panel of the first start.
    engine::Handle<engine::GameObject> m_gFirst;
    // Opened for the first start.
    bool m_bLogin = false;

    // The first start: keeps the saved game id or makes a guest one, stores a
    // guest sign-in locally and opens in first-start mode; cb runs on close.
    void LoginShow(CBClose cb);
    // The first-start panel shows in first-start mode.
    void Open() override;
    // The guest sign-in button: the guest identity is stored, and the window closes.
    void OnGuest();

    // "Guest_" and a number no other device can be expected to draw.
    static std::string MakeGuestID();

    void Awake() override;

    static void BuildView(engine::GameObject& root);

private:
    // The saved id, or a new guest one on a cleared settings file, stored as a guest sign-in.
    static void StoreGuest();
};
