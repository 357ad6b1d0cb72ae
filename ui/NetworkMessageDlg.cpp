/*
 * Builds the network message and ends the game when its button is pressed.
 */
#include "ui/NetworkMessageDlg.h"

#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "net/ZQMainGame.h"
#include "ui/ViewBuilder.h"

void NetworkMessageDlg::OnGameQuit() {
    Close();
    // The game root's own Quit is preferred; without a root the engine is told to quit directly.
    if (auto* root = ZQMainGame::Instance()) root->Quit();
    else engine::Application::Quit();
}

void NetworkMessageDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<NetworkMessageDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Message");
    view.Button("QuitBtn", "종료").Click("OnGameQuit");
}

ENGINE_METHODS(NetworkMessageDlg, ENGINE_METHOD(NetworkMessageDlg, OnGameQuit))
