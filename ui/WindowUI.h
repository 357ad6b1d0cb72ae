#pragma once
#include <cstddef>
#include <vector>

#include "engine/GameObject.h"
#include "ui/BaseUI.h"
#include "ui/ScrollListUI.h"
#include "ui/WindowSteps.h"

// The generic window every concrete window derives from (T is the window's
// own class): a static access point, one shown view out of m_visible, the
// list rebuild and value refresh on open, the slide clip, and the save on
// close.
template <class T>
class WindowUI : public BaseUI {
    ENGINE_ABSTRACT_COMPONENT(WindowUI, BaseUI)
public:
    enum class SHOWTYPE { NONE = 0, UPDOWN = 1 };

    bool DebugFlag = false;
    // Save the game when the window closes.
    bool m_SaveData = false;
    // UPDOWN plays the slide clip when the window shows.
    SHOWTYPE m_ShowType = SHOWTYPE::NONE;
    engine::Handle<ScrollListUI> m_gScrollList;
    // The list that was current before this window opened.
    engine::Handle<ScrollListUI> m_gPrevScrollList;
    // Which of m_visible shows.
    int m_nSelectMode = 0;
    std::vector<engine::Handle<engine::GameObject>> m_visible;

    static T* Instance() { return _Instance.Get(); }

    void Open() override {
        if (bShow) return;
        bShow = true;
        BaseUI::Shown(*this);
        // a window whose own object is off stays marked shown until closed
        if (!gameObject()->activeSelf()) return;
        BaseUI::Open();
        m_bNoView = false;
        _Open();
        if (m_bNoView) return;
        windowsteps::RefreshViews(*gameObject());
        BaseUI::m_gWindow = this;
        windowsteps::ShowLayerBackgrounds(*this);
    }

    void Close() override {
        if (m_gPrevScrollList) ScrollListUI::g_kSelectScrol = m_gPrevScrollList;
        BaseClose();
        windowsteps::ClearLayers();
        if (m_SaveData) windowsteps::SaveGame();
    }

    void SetShow(bool bflag) override {
        for (auto& v : m_visible)
            if (auto* g = v.Get()) g->SetActive(false);
        if (!bflag) return;
        engine::GameObject* view = nullptr;
        if (m_nSelectMode >= 0 && static_cast<std::size_t>(m_nSelectMode) < m_visible.size())
            view = m_visible[static_cast<std::size_t>(m_nSelectMode)].Get();
        if (!view) {
            // refused, so that the window can open once it has its views
            windowsteps::LogNoView(*this, m_nSelectMode);
            bShow = false;
            m_bNoView = true;
            return;
        }
        view->SetActive(true);
        if (m_ShowType == SHOWTYPE::UPDOWN) ShowType1();
        else UpdateData();
    }

    void BaseClose() override {
        bShow = false;
        _Close();
        // delayed calls by name survive; only the routines stop
        StopAllCoroutines();
        SetShow(false);
        BaseUI::Close();
    }

    void UpdateData() override {
        if (auto* list = m_gScrollList.Get()) {
            ScrollListUI::g_kSelectScrol = list;
            list->m_kParentUI = this;
            list->UpdateData(nullptr, true);
        }
    }

    void OnEscKey() override { OnExit(); }

    virtual void OnOpen() {}

    // The wake-up: the access point, the views hidden, then OnceFunction.
    void Awake() override {
        ReclaimNumber();
        _Instance = engine::Handle<T>(gameObject()->template GetComponent<T>());
        if (!_Instance) windowsteps::LogMissingInstance(*this);
        for (auto& v : m_visible)
            if (auto* g = v.Get()) g->SetActive(false);
        OnceFunction();
    }

    virtual void OnceFunction() {}
    virtual void ShowType1() { AniMationFunc(false); }

    virtual void _Open() {
        if (auto* list = m_gScrollList.Get()) {
            list->gameObject()->name(gameObject()->name());
            m_gPrevScrollList = ScrollListUI::g_kSelectScrol;
            ScrollListUI::g_kSelectScrol = list;
        }
        OnOpen();
        SetShow(true);
    }

    virtual void _Close() {}

    virtual void SetSelect(int num) {
        if (auto* list = m_gScrollList.Get()) list->SetSelect(num);
    }

    void Refresh() {
        Close();
        Open();
    }

    void SetVisible(bool bflag) {
        if (m_nSelectMode < 0 || static_cast<std::size_t>(m_nSelectMode) >= m_visible.size()) return;
        if (auto* g = m_visible[static_cast<std::size_t>(m_nSelectMode)].Get()) g->SetActive(bflag);
    }

    void ShowTypeClose1() { AniMationFunc(true); }

    void AniMationFunc(bool bDown) {
        if (!windowsteps::PlaySlide(*this, bDown)) return;
        UpdateData();
    }

protected:
    inline static engine::Handle<T> _Instance;

private:
    // set by SetShow when the view to show is missing: the open stops there
    bool m_bNoView = false;
};
