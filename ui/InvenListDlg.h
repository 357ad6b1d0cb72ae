#pragma once
#include <memory>

#include "data/SLOTITEM.h"
#include "engine/Log.h"
#include "lib/ZQCallbacks.h"
#include "screens/inven/InvenListUI.h"
#include "ui/WindowUIX.h"

// A window around one item list: it lists the item it was shown with and
// whatever its add function appends.
template <class T>
class InvenListDlg : public WindowUIX<T> {
    ENGINE_ABSTRACT_COMPONENT(InvenListDlg, WindowUIX<T>)
public:
    engine::Handle<InvenListUI> m_kInvenList;
    std::shared_ptr<ZQStruct::SLOTITEM> m_kSelectItem;
    CallBackFunction m_AddFunc;

    void Open() override {
        FindList();
        WindowUI<T>::Open();
    }

    virtual void AddList() {
        if (m_kSelectItem) AddItem(m_kSelectItem);
        if (m_AddFunc) m_AddFunc();
        if (auto* list = m_kInvenList.Get()) list->UpdateData();
    }

    virtual void Show(std::shared_ptr<ZQStruct::SLOTITEM> item) {
        m_kSelectItem = std::move(item);
        this->Open();
    }

    void Show(CallBackFunction addfunc) {
        m_AddFunc = std::move(addfunc);
        this->Open();
    }

    void UpdateData() override {
        FindList();
        if (auto* list = m_kInvenList.Get()) list->m_kList.clear();
        AddList();
        WindowUIX<T>::UpdateData();
    }

    void AddItem(std::shared_ptr<ZQStruct::SLOTITEM> sdata) {
        if (auto* list = m_kInvenList.Get()) list->m_kList.push_back(std::move(sdata));
    }

    const std::shared_ptr<ZQStruct::SLOTITEM>& GetSelectItem() const { return m_kSelectItem; }

private:
    // The views are off until the first open, so the search takes hidden ones too.
    void FindList() {
        if (m_kInvenList) return;
        m_kInvenList = engine::Handle<InvenListUI>(this->template GetComponentInChildren<InvenListUI>(true));
        if (!m_kInvenList)
            engine::Log::Warning(std::string(this->TypeName()) + ": no item list below the window");
    }
};
