#include "ui/MessageBoxDlg.h"

#include "engine/Log.h"

void MessageBoxDlg::Show(CallBackFunction, CallBackFunction, const std::string& title, const std::string& message) {
    engine::Log::Info("message box: " + title + " / " + message);
}
