#include "ui/MessageBoxDlg.h"

#include "data/ZQGlobal.h"
#include "engine/Log.h"

void MessageBoxDlg::Show(CallBackFunction onOk, CallBackFunction onCancel, const std::string& title,
                         const std::string& message) {
    if (ZQGlobal::g_bUIPause) return;  // refused while a summon result plays
    engine::Log::Info("message box: " + title + " / " + message);
    s_box = Box{std::move(onOk), std::move(onCancel), title.empty() ? std::string("확인") : title, message};
    ZQGlobal::g_GameStop = true;
}

void MessageBoxDlg::PressOK() {
    if (!s_box) return;
    auto box = std::move(*s_box);
    s_box.reset();
    ZQGlobal::g_GameStop = false;
    if (box.onOk) box.onOk();
}

void MessageBoxDlg::PressCancel() {
    if (!s_box) return;
    auto box = std::move(*s_box);
    s_box.reset();
    ZQGlobal::g_GameStop = false;
    if (box.onCancel) box.onCancel();
}
