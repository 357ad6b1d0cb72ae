#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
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
    // The free button: the name in the input goes to Func.
    void OnOK();
    // The paid button: 200 emeralds, then as the free one.
    void OnPriceOK();

    static constexpr double kRenamePrice = 200;
    void Awake() override;

    static void BuildView(engine::GameObject& root);
};
