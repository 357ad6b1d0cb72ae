// Every view tree the game scene composes, registered by class name.
#include "ui/CoinMoveUI.h"
#include "ui/InGameNotice.h"
#include "ui/MessageBoxDlg.h"
#include "ui/MessageOneBoxDlg.h"
#include "ui/NetworkMessageDlg.h"
#include "ui/NetworkWaitDlg.h"
#include "ui/NotiManager.h"
#include "ui/NoticeBox.h"
#include "ui/NoticeMessage.h"
#include "ui/NoticeMessage2.h"
#include "ui/NoticeMessage3.h"
#include "ui/PopupUI.h"
#include "ui/PopupUI2.h"
#include "ui/PopupUI3.h"
#include "ui/TalkBoxDg.h"
#include "ui/TutoMessageDlg.h"
#include "ui/ViewTree.h"

// The string is the key for ViewTree's Find, Create and BindingsOf, while the template argument
// picks the BuildView to run and the record of bindings, so a new window needs both to agree. For
// example, "PopupUI" becomes the template "Windows/PopupUI". This has to run before the first
// Create of these names. The order matters only for ViewTree::All, and a second run replaces each
// entry in its place.
void RegisterWindowViews() {
    ViewTree::Register<PopupUI>("PopupUI");
    ViewTree::Register<PopupUI2>("PopupUI2");
    ViewTree::Register<PopupUI3>("PopupUI3");
    ViewTree::Register<MessageBoxDlg>("MessageBoxDlg");
    ViewTree::Register<MessageOneBoxDlg>("MessageOneBoxDlg");
    ViewTree::Register<InGameNotice>("InGameNotice");
    ViewTree::Register<NotiManager>("NotiManager");
    ViewTree::Register<NoticeMessage>("NoticeMessage");
    ViewTree::Register<NoticeMessage2>("NoticeMessage2");
    ViewTree::Register<NoticeMessage3>("NoticeMessage3");
    ViewTree::Register<CoinMoveUI>("CoinMoveUI");
    ViewTree::Register<TutoMessageDlg>("TutoMessageDlg");
    ViewTree::Register<NoticeBox>("NoticeBox");
    ViewTree::Register<TalkBoxDg>("TalkBoxDg");
    ViewTree::Register<NetworkMessageDlg>("NetworkMessageDlg");
    ViewTree::Register<NetworkWaitDlg>("NetworkWaitDlg");
}
