/*
 * Supplies the default behaviour of windows: empty hooks for subclasses, a close callback and the
 * registry of numbered windows. Open enters a window under its number, FindUI looks it up, and
 * ReclaimNumber puts a new instance in place of a dead one. Open and Close leave bShow alone.
 */
#include "ui/BaseUI.h"

#include "engine/Log.h"

void BaseUI::Open() {
    // The first window to open under a number keeps the entry, even after it is destroyed;
    // replacing a dead one is left to ReclaimNumber.
    if (m_nUINumber > UINUMBER::NONE && !g_UIList.count(m_nUINumber)) g_UIList[m_nUINumber] = this;
}

void BaseUI::ReceiveDB(const engine::Json&) {}

void BaseUI::Close() {
    // taken out first: a callback that sets a new one (or closes again) keeps it
    CBClose cb = std::move(CloseFuction);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    CloseFuction = nullptr;
    if (cb) cb();
}

void BaseUI::SetShow(bool) {}

void BaseUI::OnSelect(int) {}

void BaseUI::OnButtonClick(int) {}

void BaseUI::SetSlotUI(int, SlotItemUI*) {}

void BaseUI::OnBuy(int) { engine::Log::Info("OnBuy"); }

BaseUI* BaseUI::FindUI(UINUMBER number) {
    auto it = g_UIList.find(number);
    return it == g_UIList.end() ? nullptr : it->second.Get();
}

engine::Vector3 BaseUI::GetLocalPos(engine::GameObject* gChild) const {
    if (!gChild) return {};
    // A difference of world positions: the window's rotation and scale are not taken out.
    return gChild->transform().position() - gameObject()->transform().position();
}

void BaseUI::ReclaimNumber() {
    if (m_nUINumber <= UINUMBER::NONE) return;
    auto it = g_UIList.find(m_nUINumber);
    if (it != g_UIList.end() && !it->second.Alive()) it->second = this;
}

ENGINE_METHODS(BaseUI, ENGINE_METHOD(BaseUI, Open), ENGINE_METHOD(BaseUI, Close), ENGINE_METHOD(BaseUI, OnEscKey),
               ENGINE_METHOD(BaseUI, OnExit), ENGINE_METHOD(BaseUI, UpdateData), ENGINE_METHOD(BaseUI, EmptySlot),
               ENGINE_METHOD(BaseUI, OnSelect), ENGINE_METHOD(BaseUI, OnButtonClick), ENGINE_METHOD(BaseUI, OnBuy))
