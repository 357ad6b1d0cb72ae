#pragma once
#include <string>

#include "ui/PopupWindow.h"
#include "ui/ScrollListUI.h"
#include "ui/SubWindow.h"
#include "ui/ZQText.h"

// The summon chances of one summon level at a time.
class WeaponRateDlg : public PopupWindow<WeaponRateDlg> {
    ENGINE_COMPONENT(WeaponRateDlg, PopupWindow<WeaponRateDlg>)
public:
    static constexpr int kMinLevel = 1, kMaxLevel = 10;

    engine::Handle<ZQText> m_text;
    std::string m_szTitle = " ";
    engine::Handle<ScrollListUI> m_gScrollList1;
    engine::Handle<ScrollListUI> m_gScrollList2;
    // Kept across closing and reopening.
    int m_Level = 1;

    void Show(int num);
    void Open() override;
    void OnMenu(int num);
    void OnPrev();
    void OnNext();
    void UpdateData() override;
    void Awake() override;

    static void BuildView(engine::GameObject& root);

private:
    void SetCondition();
};

// The gem notice; no screen opens it yet.
class TakeGemDlg : public PopupWindow<TakeGemDlg> {
    ENGINE_COMPONENT(TakeGemDlg, PopupWindow<TakeGemDlg>)
public:
    engine::Handle<ZQText> m_kCount;
    void Show(int gem, CBClose cfclose);
    static void BuildView(engine::GameObject& root);
};

// Shop tabs of the play page: goods for in-game currency, and bundles.
class CoinShopUI : public SubWindow<CoinShopUI> {
    ENGINE_COMPONENT(CoinShopUI, SubWindow<CoinShopUI>)
public:
    void Awake() override;
    static void BuildView(engine::GameObject& root);
};

class PacageUI : public SubWindow<PacageUI> {
    ENGINE_COMPONENT(PacageUI, SubWindow<PacageUI>)
public:
    void Awake() override;
    static void BuildView(engine::GameObject& root);
};
