/*
 * Carries out the steps WindowUI hands over when a window opens, slides or closes, along with text
 * and logging helpers. On opening, RefreshViews runs before ShowLayerBackgrounds; on closing,
 * ClearLayers runs before the optional SaveGame. Objects reached through Instance() are tested
 * before use, so a step whose object is absent is skipped or reports false.
 */
#include "ui/WindowSteps.h"

#include <string>

#include "battle/GamePlay.h"
#include "data/ZQLocalization.h"
#include "data/ZQResourceManager.h"
#include "engine/Animation.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "net/ZQSocketManager.h"
#include "screens/quest/TutoQuestDlg.h"
#include "ui/BaseUI.h"
#include "ui/MainUI.h"
#include "ui/PopupUI.h"
#include "ui/PopupUI2.h"
#include "ui/ValueUI.h"
#include "ui/ZQShowUI.h"

namespace windowsteps {

namespace {

std::string NameOf(const engine::GameObject* g) { return g ? g->name() : std::string(); }

template <class Layer>
void ShowBackground(BaseUI& window) {
    // A window outside this kind of layer changes nothing here, so the caller can try both layers
    // in turn.
    Layer* layer = window.GetComponentInParent<Layer>();
    if (!layer) return;
    if (auto* bg = layer->m_gBackground.Get()) bg->SetActive(true);
    BaseUI::m_gPopupUI = &window;
    if (auto* res = ZQResourceManager::Instance()) res->Play2DSound("UI_팝업열림");
}

}  // namespace

void RefreshViews(engine::GameObject& root) {
    for (auto* v : root.GetComponentsInChildren<ValueUI>()) v->UpdateData();
    for (auto* s : root.GetComponentsInChildren<ZQShowUI>()) s->UpdateData();
}

void ShowLayerBackgrounds(BaseUI& window) {
    ShowBackground<PopupUI>(window);
    ShowBackground<PopupUI2>(window);
}

void ClearLayers() {
    if (auto* p = PopupUI::Instance()) p->Clear();
    if (auto* p = PopupUI2::Instance()) p->Clear();
}

void SaveGame() {
    if (auto* sock = ZQSocketManager::Instance()) sock->SaveGameData();
}

bool PlaySlide(engine::Component& window, bool bDown) {
    MainUI* main = MainUI::Instance();
    // The false makes WindowUI's AniMationFunc skip its UpdateData as well.
    if (!main || !TutoQuestDlg::Instance()) return false;
    auto* anim = window.GetComponent<engine::Animation>();
    // The two clips are added only along with a new Animation. A window that brings its own must
    // already have clips named "UpUI" and "DownUI".
    if (!anim) {
        anim = window.AddComponent<engine::Animation>();
        anim->AddClip(main->m_AniClip[2], "UpUI");
        anim->AddClip(main->m_AniClip[3], "DownUI");
    }
    // While IsTuto holds, no clip plays, but the true below still lets the window refresh its
    // data.
    if (!TutoQuestDlg::IsTuto()) anim->Play(bDown ? "DownUI" : "UpUI");
    return true;
}

bool GamePageShown() {
    const GamePlay* page = GamePlay::Instance();
    return page && page->IsShow();
}

std::vector<std::string> TalkPages(const std::string& text) {
    std::vector<std::string> pages;
    const ZQLocalization* lang = ZQLocalization::Instance();
    std::size_t from = 0;
    // "a&&b" gives "a", "" and "b", and an empty text gives one empty page. For "a&" the second
    // round starts at 2, the text's length, where substr still returns an empty part, so the loop
    // ends cleanly.
    for (;;) {
        const std::size_t cut = text.find('&', from);
        std::string part = text.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
        pages.push_back(lang ? lang->GetLanguage(part) : part);
        if (cut == std::string::npos) break;
        from = cut + 1;
    }
    return pages;
}

std::string CharAt(const std::string& text, int p) {
    // Tested before the cast, which would turn -1 into a huge position.
    if (p < 0) return {};
    return engine::Utf16Substring(text, static_cast<std::size_t>(p), 1);
}

void LogMissingInstance(const engine::Component& window) {
    const engine::GameObject* self = window.gameObject();
    // Each step up allows for a missing object; NameOf then gives an empty name and the message is
    // still logged.
    const engine::GameObject* parent = self ? self->parent() : nullptr;
    const engine::GameObject* grand = parent ? parent->parent() : nullptr;
    engine::Log::Error(engine::Format("!! {0}_{1} _{2}", {NameOf(parent), NameOf(grand), NameOf(self)}));
}

void LogNoView(const engine::Component& window, int mode) {
    engine::Log::Warning(std::string(window.TypeName()) + ": no view " + std::to_string(mode) +
                         " in m_visible; the window stays closed");
}

BaseUI* FirstShown(engine::GameObject& layer) {
    for (auto* w : layer.GetComponentsInChildren<BaseUI>())
        if (w->IsShow()) return w;
    return nullptr;
}

}  // namespace windowsteps
