#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Text.h"
#include "engine/ui/Text.h"
#include "ui/WindowUI.h"

// Typed-out dialogue: the text is cut into pages at '&', each page typed
// one character every 0.06 s after a 0.3 s pause and held 1 s; a tap
// finishes the page being typed, and on the first page shown whole it closes.
template <class T>
class TalkWindow : public WindowUI<T> {
public:
    using Super = WindowUI<T>;

    static constexpr float kPauseSeconds = 0.3f;
    static constexpr float kCharSeconds = 0.06f;
    static constexpr float kHoldSeconds = 1.0f;

    // Finish the page being typed.
    bool m_bExit = false;
    // A tap may close the window.
    bool m_bClosed = false;
    engine::Handle<engine::Text> m_kText;
    std::string m_szSound = "Robots2";
    std::vector<std::string> m_kList;

    void CreateTalk(const std::string& szText) {
        m_kList = windowsteps::TalkPages(szText);
        this->StartCoroutine(ITalk(0));
    }

    // The tap on the window.
    virtual void OnClose() {
        if (!m_bClosed) return;
        m_bExit = true;
        if (!m_kList.empty() && ShownText() == m_kList[0]) this->Close();
    }

    void Close() override {
        if (!m_kList.empty()) ShowText(m_kList[0]);
        WindowUI<T>::Close();
    }

    void FullTalk() {
        if (!m_kList.empty()) ShowText(m_kList[0]);
    }

    std::string getStr(const std::string& str, int p) const { return windowsteps::CharAt(str, p); }

    static const engine::MethodTable& StaticMethods() {
        static const engine::MethodTable table(&WindowUI<T>::StaticMethods(),
                                               {engine::BindMethod("OnClose", &TalkWindow::OnClose)});
        return table;
    }

private:
    std::string ShownText() const {
        const engine::Text* t = m_kText.Get();
        return t ? t->text() : std::string();
    }
    void ShowText(const std::string& s) {
        if (auto* t = m_kText.Get()) t->text(s);
    }

    engine::Routine ITalk(std::size_t n) {
        ShowText("");
        co_await engine::WaitForSeconds(kPauseSeconds);
        m_bExit = false;
        std::size_t p = 0;
        for (;;) {
            // a new talk may have replaced the pages meanwhile
            if (n >= m_kList.size()) co_return;
            const std::string page = m_kList[n];
            if (m_bExit || p >= engine::Utf16Length(page)) {
                ShowText(page);
                co_await engine::WaitForSeconds(kHoldSeconds);
                if (n + 1 < m_kList.size()) co_await ITalk(n + 1);
                co_return;
            }
            ShowText(engine::Utf16Substring(page, 0, p));
            ++p;
            co_await engine::WaitForSeconds(kCharSeconds);
        }
    }
};
