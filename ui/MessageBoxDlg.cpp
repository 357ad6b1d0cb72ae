/*
 * Runs the confirm box and the combat stop that goes with it. Ask finds the scene's box and hands
 * over to ShowWhenUnpaused, which shows at once or queues the request while g_bUIPause is set;
 * ShowPending polls until the pause ends and then passes the queue to Show. A button runs its
 * action and then calls Close, which releases the stop if this box set it.
 */
#include "ui/MessageBoxDlg.h"

#include "data/ZQGlobal.h"
#include "engine/Log.h"
#include "engine/ui/Graphic.h"
#include "ui/ViewBuilder.h"

void MessageBoxDlg::Show(CallBackFunction _OnOk, CallBackFunction _OnCancel, const std::string& szTitle,
                         const std::string& szMessage) {
    if (ZQGlobal::g_bUIPause) {
        engine::Log::Warning("message box refused while a summon result plays: " + szTitle + " / " + szMessage);
        return;
    }
    // Only a stop that this box makes is noted. If combat was stopped already, m_bStopSet stays as
    // it is: Close then leaves another owner's stop in place, and a box shown again while open
    // keeps its own mark.
    if (!ZQGlobal::g_GameStop) {
        ZQGlobal::g_GameStop = true;
        m_bStopSet = true;
    }
    m_bOk = false;
    if (auto* t = m_Title.Get()) t->text(szTitle.empty() ? std::string("확인") : szTitle);
    if (auto* t = m_Message.Get()) t->text(szMessage);
    m_OnOk = std::move(_OnOk);
    m_OnCancel = std::move(_OnCancel);
    engine::Log::Info("message box: " + szTitle + " / " + szMessage);
    Open();
}

void MessageBoxDlg::ShowWhenUnpaused(CallBackFunction _OnOk, CallBackFunction _OnCancel, const std::string& szTitle,
                                     const std::string& szMessage) {
    if (!ZQGlobal::g_bUIPause) {
        Show(std::move(_OnOk), std::move(_OnCancel), szTitle, szMessage);
        return;
    }
    engine::Log::Info("message box waits for the summon result: " + szTitle + " / " + szMessage);
    m_kPending.push_back({std::move(_OnOk), std::move(_OnCancel), szTitle, szMessage});
    // a delayed call, not a routine: closing the box must not lose it
    if (!IsInvoking("ShowPending")) Invoke("ShowPending", 0);
}

void MessageBoxDlg::Ask(CallBackFunction _OnOk, CallBackFunction _OnCancel, const std::string& szTitle,
                        const std::string& szMessage) {
    MessageBoxDlg* box = Instance();
    if (!box) {
        engine::Log::Warning("no message box in the scene for: " + szTitle + " / " + szMessage);
        return;
    }
    box->ShowWhenUnpaused(std::move(_OnOk), std::move(_OnCancel), szTitle, szMessage);
}

void MessageBoxDlg::ShowPending() {
    // Still paused: asks again with zero delay and leaves the queue untouched.
    if (ZQGlobal::g_bUIPause) {
        Invoke("ShowPending", 0);
        return;
    }
    // The queue is emptied before the loop, so a request made from here on starts a new one.
    auto pending = std::move(m_kPending);
    m_kPending.clear();
    for (auto& p : pending) Show(std::move(p.onOk), std::move(p.onCancel), p.title, p.message);
}

void MessageBoxDlg::Click_OK() {
    // a copy: the action may show the box again and replace it
    CallBackFunction ok = m_OnOk;
    if (ok) ok();
    Close();
}

void MessageBoxDlg::Click_Cancel() {
    CallBackFunction cancel = m_OnCancel;
    if (cancel) cancel();
    Close();
}

void MessageBoxDlg::Close() {
    // The mark is dropped with the stop, so a second Close can't lift a stop that something else
    // has set meanwhile.
    if (m_bStopSet) {
        ZQGlobal::g_GameStop = false;
        m_bStopSet = false;
    }
    MessageWindow<MessageBoxDlg>::Close();
}

void MessageBoxDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<MessageBoxDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title").Bind(&MessageBoxDlg::m_Title);
    view.Label("Message").Bind(&MessageBoxDlg::m_Message);
    view.Button("OKBtn", "확인").Click("Click_OK");
    view.Button("CancelBtn", "취소").Click("Click_Cancel");
}

ENGINE_METHODS(MessageBoxDlg, ENGINE_METHOD(MessageBoxDlg, Click_OK), ENGINE_METHOD(MessageBoxDlg, Click_Cancel),
               ENGINE_METHOD(MessageBoxDlg, ShowPending))
