/*
 * A confirmation window that keeps one action and runs it when OK is pressed.
 */
#include "screens/option/MessageADPowerDlg.h"

#include <utility>

#include "ui/ViewBuilder.h"

void MessageADPowerDlg::Show(BaseUI::CBFunction cbfunc) {
    ResetFuction = std::move(cbfunc);
    Open();
}

void MessageADPowerDlg::OnOk() {
    // once per confirmation: a later open must not find this one's action
    BaseUI::CBFunction run = std::move(ResetFuction);
    // A moved-from callable need not be empty, hence the explicit clear. Closing and clearing come
    // before the run, so the action may call Show again and its new action is kept.
    ResetFuction = nullptr;
    Close();
    if (run) run();
}

void MessageADPowerDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<MessageADPowerDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "알림");
    view.Label("Message", "최고 등급 옵션이 있습니다. 그래도 변경하시겠습니까?");
    view.Button("OKBtn", "확인").Click("OnOk");
    view.Button("CancelBtn", "취소").Click("OnExit");
}

ENGINE_METHODS(MessageADPowerDlg, ENGINE_METHOD(MessageADPowerDlg, OnOk))
