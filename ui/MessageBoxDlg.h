#pragma once
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "lib/ZQCallbacks.h"
#include "ui/MessageWindow.h"
#include "ui/ViewTree.h"

// The two-button confirm box. It freezes combat while it is shown.
class MessageBoxDlg : public MessageWindow<MessageBoxDlg> {
    ENGINE_COMPONENT(MessageBoxDlg, MessageWindow<MessageBoxDlg>)
public:
    engine::Handle<engine::Text> m_Title;  // optional
    engine::Handle<engine::Text> m_Message;
    CallBackFunction m_OnOk;
    CallBackFunction m_OnCancel;
    bool m_bOk = false;

    // Refused (logged) while a summon result plays. An empty title shows
    // "확인". Shown again while shown, only the texts and actions change.
    void Show(CallBackFunction _OnOk, CallBackFunction _OnCancel, const std::string& szTitle,
              const std::string& szMessage);
    // The reconnection and quit boxes: asked for while a summon result
    // plays, they show once it ends.
    void ShowWhenUnpaused(CallBackFunction _OnOk, CallBackFunction _OnCancel, const std::string& szTitle,
                          const std::string& szMessage);
    // The same through the scene's box; logged when the scene has none.
    static void Ask(CallBackFunction _OnOk, CallBackFunction _OnCancel, const std::string& szTitle,
                    const std::string& szMessage);
    void Click_OK();
    void Click_Cancel();
    // Restores combat when this box stopped it, then closes; neither action runs.
    void Close() override;

    static void BuildView(engine::GameObject& root);

private:
    struct Pending {
        CallBackFunction onOk, onCancel;
        std::string title, message;
    };
    void ShowPending();

    // g_GameStop was set by this box, not before it
    bool m_bStopSet = false;
    std::vector<Pending> m_kPending;
};
