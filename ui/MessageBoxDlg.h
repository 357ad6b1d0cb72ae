#pragma once
#include <string>

#include "lib/ZQCallbacks.h"

// The two-button confirm box.
class MessageBoxDlg {
public:
    static void Show(CallBackFunction onOk, CallBackFunction onCancel, const std::string& title,
                     const std::string& message);
};
