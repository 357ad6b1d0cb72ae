/*
 * Builds a bare view with no button, so nothing in it closes it.
 */
#include "ui/NetworkWaitDlg.h"

#include "engine/ui/Graphic.h"
#include "ui/ViewBuilder.h"

void NetworkWaitDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<NetworkWaitDlg> v(root);
    v.Image("View").Visible();
}

ENGINE_NO_METHODS(NetworkWaitDlg)
