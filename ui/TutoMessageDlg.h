#pragma once
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "ui/MessageWindow.h"
#include "ui/ViewTree.h"

// The tutorial message: closes itself after the given time; ignored while shown.
class TutoMessageDlg : public MessageWindow<TutoMessageDlg> {
    ENGINE_COMPONENT(TutoMessageDlg, MessageWindow<TutoMessageDlg>)
public:
    engine::Handle<engine::Text> m_Message;

    void Show(const std::string& szMessage, float ftime, CBClose cbclose);

    static void BuildView(engine::GameObject& root);
};
