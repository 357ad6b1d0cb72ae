#pragma once
#include <optional>
#include <string>

#include "lib/ZQCallbacks.h"

// The two-button confirm box. Until the window framework draws it, the box is
// a pending question that the player (or a script) answers with OK or Cancel.
class MessageBoxDlg {
public:
    struct Box {
        CallBackFunction onOk;
        CallBackFunction onCancel;
        std::string title;
        std::string message;
    };

    static void Show(CallBackFunction onOk, CallBackFunction onCancel, const std::string& title,
                     const std::string& message);

    static bool IsShown() { return s_box.has_value(); }
    static const std::optional<Box>& Current() { return s_box; }
    // The player's answer: the box closes, then its action runs.
    static void PressOK();
    static void PressCancel();
    static void Clear() { s_box.reset(); }

private:
    inline static std::optional<Box> s_box;
};
