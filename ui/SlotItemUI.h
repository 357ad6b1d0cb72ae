#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/SLOTITEM.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "lib/ZQCallbacks.h"

class ScrollListUI;

// The view of one row of a list: it binds its descendant texts, images, raw
// images, buttons and switches to the row's cells by their object names,
// shows a selection look, passes taps and button clicks to its list, and can
// refresh itself on a timer. Screens derive their row classes from it.
class SlotItemUI : public engine::Component, public engine::IPointerClickHandler, public ZQStruct::ISlotItemView {
    ENGINE_COMPONENT(SlotItemUI, engine::Component)
public:
    using CBClickEvent = std::function<void(int number)>;

    struct SAVEDATA {
        std::string m_Name;
        std::string m_Type;
        int m_nItem = 0;
    };

    // Run and cleared by the next button click.
    CBClickEvent CBClickFunction;
    // The row this view shows.
    int m_nNumber = 0;
    engine::Handle<ScrollListUI> m_gList;
    // The selection look.
    engine::Handle<engine::GameObject> m_gSelectBox;
    // The row's item id ("ID", else "Item"); kept when a row gives none.
    int m_nItemID = 0;
    bool m_bCreated = false;
    // The group-type view to show; -1 takes it from the owning window.
    int m_nGType = -1;
    std::vector<engine::Handle<engine::GameObject>> m_gGroupType;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- the row view's operations, overridden by the screens' rows ----
    // A tap on the row selects it.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Run by Create before the binding.
    virtual void OnCreate() {}
    // Takes row `row` of the list.
    virtual void Create(ScrollListUI* list, int row);
    virtual void TypeFunction();
    // Binds the child views; false only without a list.
    virtual bool UpdateData();
    virtual void OnSelectActive();
    // A button click on the row.
    virtual void OnClick();
    virtual void OnSelect();
    virtual void ResultEvent() {}
    // The goods purchase of a shop row: the product popup, then on its
    // confirmation the save, the payment and the delivery.
    virtual void OnBuy();

    void OnDeSelectActive();
    // Re-reads the row from the list's delegates and binds again.
    void UpdateSlot() override;
    void UpdateJSonData();
    // (Re)starts the periodic refresh.
    void LoopRun();
    engine::Routine IRun();
    // A cooldown on the child "Cooltime": its fill runs from 1 to 0 over
    // fsec seconds, then pops; closefuc runs as it settles.
    void BeginTime(float fsec, CallBackFunction closefuc, GETVALUESTRING getfunc);
    void Close();
    bool IsCreate() const { return m_bCreated; }
    // Delivers the goods of the row: counted, sold out by its limit, mailed.
    void BuyGoods();
    // A confirmed purchase has not yet been delivered or refused.
    bool IsBuying() const { return m_bBuying; }

private:
    void ConfirmBuy();
    void OnBuySaved();
    void EndBuy(const std::string& refusal);
    // Pays with a rewarded ad; the goods come when its reward does.
    void PayByAd();

    bool m_bBuying = false;

    void BindTexts(const ZQStruct::SLOTITEM* rec);
    void BindImages();
    void BindRawImages();
    void BindButtons();
    void BindSwitches(const ZQStruct::SLOTITEM* rec);
};
