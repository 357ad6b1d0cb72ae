#pragma once
#include <string>
#include <vector>

#include "ui/PopupWindow.h"
#include "ui/ViewTree.h"

// The sign-in window. At the first start it stores a guest identity and
// offers the guest or game-services sign-in; closing it hands over to its
// opener. From the settings it links a guest to the game-services account
// and signs out.
class ChangeLoginDlg : public PopupWindow<ChangeLoginDlg> {
    ENGINE_COMPONENT(ChangeLoginDlg, PopupWindow<ChangeLoginDlg>)
public:
    // The panels of a game-services account, of a guest, of the first start.
    engine::Handle<engine::GameObject> m_gGoogle;
    engine::Handle<engine::GameObject> m_gGuest;
    engine::Handle<engine::GameObject> m_gFirst;
    // Opened for the first start.
    bool m_bLogin = false;

    // The first start: keeps the saved game id or makes a guest one, stores a
    // guest sign-in locally and opens in first-start mode; cb runs on close.
    void LoginShow(CBClose cb);
    // From the settings: the panel of the account signed in.
    void Show();
    // The first-start panel in first-start mode, else the account's panel.
    void Open() override;
    void Close() override;
    // The guest sign-in button: the guest identity is stored, and the window
    // closes; from the settings the game restarts with it.
    void OnGuest();
    // The game-services sign-in; a failed one signs in as a guest.
    void OnGoogle();
    // Links the guest account to the game-services account.
    void OnGoogleLink();
    void OnGoogleLogOut();
    // Asks first: the guest's data stays only on the server under its id.
    void OnGuestLogOut();

    // "Guest_" and a number no other device can be expected to draw.
    static std::string MakeGuestID();

    void Awake() override;

    static void BuildView(engine::GameObject& root);

private:
    // The saved id, or a new guest one on a cleared settings file, stored as a guest sign-in.
    static void StoreGuest();
    static void Restart();
    // The server took the link: the device signs in with the platform id from now on.
    void Linked();
    void LinkRefused();
    bool m_bLinking = false;
};
