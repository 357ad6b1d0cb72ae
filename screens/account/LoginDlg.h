#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "lib/ZQCallbacks.h"
#include "net/ZQMainGame.h"
#include "ui/PopupWindow.h"
#include "ui/ViewTree.h"

// The nickname window. It does not close itself: whoever takes the name closes it.
class LoginDlg : public PopupWindow<LoginDlg> {
    ENGINE_COMPONENT(LoginDlg, PopupWindow<LoginDlg>)
public:
    // The text the empty input shows.
    engine::Handle<engine::Text> Placeholder;
    // The banned-word table, a text asset set in the scene.
    std::shared_ptr<const std::string> m_kText;
    // What to do with an accepted name: the game id and the name.
    ZQMainGame::LoginFunc Func;
    engine::Handle<engine::InputField> m_kInput1;
    // The OK buttons: 0 the free one, 1 the paid one.
    std::vector<engine::Handle<engine::GameObject>> m_bBtn;
    // The game id handed to Func with the name.
    std::string m_szID;

    // The free button, or the paid one once a name was accepted before.
    void Show(ZQMainGame::LoginFunc LoginFuc);
    // The free button: the name is checked here and on the server, then
    // goes to Func.
    void OnOK();
    // The paid button: as the free one, and 200 emeralds once the name is taken.
    void OnPriceOK();

    // The notice a name is refused with on the device; empty when it passes.
    std::string Refusal(const std::string& name) const;
    // The server is still asked whether the name exists.
    bool IsChecking() const;

    static constexpr double kRenamePrice = 200;
    // How long a name check waits for the server.
    static constexpr float kCheckWait = 10;
    void Awake() override;

    static void BuildView(engine::GameObject& root);

private:
    std::string InputName() const;
    // The checks in order, then accepted() when no player has the name.
    void Check(const std::string& name, CallBackFunction accepted);
    void Accept(const std::string& name);

    bool m_bChecking = false;
    float m_fCheckSince = 0;
    uint32_t m_nCheck = 0;
};
