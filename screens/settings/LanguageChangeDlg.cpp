/*
 * Marks the button of the stored language and, on a press, stores another and restarts the game
 * page. One number serves as the stored value, the index in m_gBtns and the index in the name
 * table, so these must keep the same order.
 */
#include "screens/settings/LanguageChangeDlg.h"

#include <string>

#include "battle/GamePlay.h"
#include "engine/Log.h"
#include "lib/FileLoader.h"
#include "ui/ViewBuilder.h"

void LanguageChangeDlg::UpdateData() {
    for (auto& b : m_gBtns)
        if (ZQButton* button = b.Get()) button->m_bShow(false);
    // A missing key counts as 0. A stored number without a button, such as 7 with five buttons,
    // leaves all of them unselected.
    const int stored = FileLoader::HasKey("Language") ? FileLoader::GetInt("Language") : 0;
    if (stored >= 0 && static_cast<std::size_t>(stored) < m_gBtns.size())
        if (ZQButton* button = m_gBtns[static_cast<std::size_t>(stored)].Get()) button->m_bShow(true);
    PopupWindow<LanguageChangeDlg>::UpdateData();
}

void LanguageChangeDlg::OnClick(int num) {
    if (num < 0 || num >= kLanguages) {
        engine::Log::Error("LanguageChangeDlg: no language " + std::to_string(num));
        return;
    }
    // Stored before the page is looked up, so the choice is kept even when there is no page to
    // restart.
    FileLoader::SetInt("Language", num);
    GamePlay* page = GamePlay::Instance();
    if (!page) {
        engine::Log::Error("LanguageChangeDlg: no game page to restart");
        return;
    }
    page->Restart();
}

void LanguageChangeDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<LanguageChangeDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "언어 선택");
    static const char* const kNames[kLanguages] = {"한국어", "English", "中文", "日本語", "Bahasa Indonesia"};
    for (int i = 0; i < kLanguages; ++i)
        view.Button("Lang" + std::to_string(i), kNames[i])
            .Click("OnClick", i)
            .Into(&LanguageChangeDlg::m_gBtns, static_cast<std::size_t>(i));
    view.Button("CloseBtn", "닫기").Click("Close");
}

ENGINE_METHODS(LanguageChangeDlg, ENGINE_METHOD(LanguageChangeDlg, OnClick))
