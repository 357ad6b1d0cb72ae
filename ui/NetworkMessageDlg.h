#pragma once
#include <vector>

#include "ui/MessageWindow.h"
#include "ui/ViewTree.h"

// The network message: its one button quits the game.
class NetworkMessageDlg : public MessageWindow<NetworkMessageDlg> {
    ENGINE_COMPONENT(NetworkMessageDlg, MessageWindow<NetworkMessageDlg>)
public:
    void OnGameQuit();

    static void BuildView(engine::GameObject& root);
};
