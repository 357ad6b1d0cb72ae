#pragma once
#include <vector>

#include "ui/MessageWindow.h"
#include "ui/ViewTree.h"

// The network wait screen; nothing of its own.
class NetworkWaitDlg : public MessageWindow<NetworkWaitDlg> {
    ENGINE_COMPONENT(NetworkWaitDlg, MessageWindow<NetworkWaitDlg>)
public:
    static void BuildView(engine::GameObject& root);
};
