#pragma once
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "ui/MessageWindow.h"
#include "ui/ViewTree.h"

// The one-button message; its button closes it.
class MessageOneBoxDlg : public MessageWindow<MessageOneBoxDlg> {
    ENGINE_COMPONENT(MessageOneBoxDlg, MessageWindow<MessageOneBoxDlg>)
public:
    engine::Handle<engine::Text> m_Message;

    // A message still shown closes first, and its close callback runs.
    virtual void Show(const std::string& szMessage);
    virtual void Show(const std::string& szMessage, CBClose cbfunc);

    static void BuildView(engine::GameObject& root);
};
