/*
 * Turns one list row into a visible row view and carries out its purchase. Create ties the view to
 * a list and a row number; UpdateData then walks the child texts, images, buttons and switches,
 * mostly using each child object's name as the column to read. The list holds the cells, while
 * item records come from the inventory by ID. A purchase goes from OnBuy through the popup to
 * ConfirmBuy, then, after any save, to OnBuySaved, which takes coins or starts an ad before
 * BuyGoods delivers. Callbacks hold handles, because the view may be gone or show another row when
 * they run.
 */
#include "ui/SlotItemUI.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "battle/FriendObject.h"
#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQResourceManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "lib/ZQLib.h"
#include "lib/ZQTOOL.h"
#include "net/FirebaseManager.h"
#include "net/ZQADManager.h"
#include "net/ZQSocketManager.h"
#include "ui/BaseUI.h"
#include "ui/ButtonSeam.h"
#include "ui/CheckHideObjectUI.h"
#include "ui/CheckUseObjectUI.h"
#include "ui/ItemInfoUI.h"
#include "ui/NoticeMessage.h"
#include "ui/ScreenHooks.h"
#include "ui/ScrollListUI.h"
#include "ui/TypeUI.h"
#include "ui/ValueUI.h"
#include "ui/ZQImage.h"

// IRun is registered because LoopRun starts and stops it by name.
ENGINE_METHODS(SlotItemUI, ENGINE_METHOD(SlotItemUI, IRun))

using engine::EqualsIgnoreCase;

namespace {

// Ignores case, so a child named "itemid" binds like "ItemID".
bool IsAny(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (EqualsIgnoreCase(name, n)) return true;
    return false;
}

// Null when there is no inventory manager; callers test the result before using it.
ZQStruct::SLOTITEM* Record(int id) {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(id) : nullptr;
}

// Without a localization manager the key itself becomes the text.
std::string Translate(const std::string& key) {
    const ZQLocalization* loc = ZQLocalization::Instance();
    return loc ? loc->GetLanguage(key) : key;
}

// A save now would carry at least one changed record.
bool AnyRecordChanged() {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven) return false;
    for (const auto& rec : inven->m_nInvenDB)
        if (rec && rec->m_bUpdated()) return true;
    return false;
}

// The goods are sold out for their limit period after n purchases. The
// limits counted to a number hold from that number on, so a count pushed
// past it by a grant stays sold out.
bool SoldOut(int limit, double n) {
    using ZQEnum::BUYLIMIT;
    // BUY_1 is true for any count, because BuyGoods asks only after it has counted the purchase.
    // DAY_3 turns true at n = 3, and a limit not listed here does not sell out.
    switch (static_cast<BUYLIMIT>(limit)) {
        case BUYLIMIT::BUY_1:
        case BUYLIMIT::DAY7_1:
        case BUYLIMIT::MONTH_1: return true;
        case BUYLIMIT::DAY_1: return n >= 1;
        case BUYLIMIT::BUY_2:
        case BUYLIMIT::DAY_2:
        case BUYLIMIT::DAY7_2: return n >= 2;
        case BUYLIMIT::BUY_3:
        case BUYLIMIT::DAY_3: return n >= 3;
        case BUYLIMIT::DAY_5: return n >= 5;
        case BUYLIMIT::DAY_10: return n >= 10;
        default: return false;
    }
}

// Accepts 0 up to and including AD. OnBuy refuses other numbers before it casts the cell to the
// enum.
bool IsCoin(int c) { return c >= 0 && c <= static_cast<int>(ZQEnum::COIN::AD); }

}  // namespace

// ------------------------------------------------------------------ lifecycle

void SlotItemUI::Awake() { OnDeSelectActive(); }

// A hidden view drops its highlight, so it does not come back marked when it is shown for another
// row.
void SlotItemUI::OnDisable() { OnDeSelectActive(); }

void SlotItemUI::OnEnable() {
    // Restarts the timed refresh when a row of a refreshing list is shown again, once the game has
    // started.
    const ScrollListUI* list = m_gList.Get();
    if (ZQGlobal::g_bGameStart && list && list->m_bRefrshLoof) LoopRun();
}

// ------------------------------------------------------------------ taking a row

void SlotItemUI::Create(ScrollListUI* list, int row) {
    // Activated before binding, since LoopRun starts its timer only on an object that is active in
    // the hierarchy.
    gameObject()->SetActive(true);
    m_nNumber = row;
    m_gList = list;
    OnCreate();
    auto bind = [&] {
        if (list->m_bRefrshLoof) LoopRun();
        else UpdateData();
    };
    // NONE lists bind without a data check and without telling the window. Other lists need data
    // at this row number, otherwise the view hides itself.
    if (list->m_Type == ScrollListUI::TYPE::NONE) {
        bind();
    } else if (list->IsData(row)) {
        bind();
        if (BaseUI* w = list->m_kParentUI.Get()) w->SetSlotUI(row, this);
    } else {
        gameObject()->SetActive(false);
    }
    m_bCreated = true;
}

void SlotItemUI::TypeFunction() {
    if (m_gGroupType.empty()) return;
    // An m_nGType of -1 takes the index from the parent window, whose m_nGroupType counts from 1:
    // a value of 2 picks entry 1. The groups are all switched off first, so an index outside the
    // vector leaves none of them shown.
    int index = m_nGType;
    if (index == -1) {
        const BaseUI* w = GetComponentInParent<BaseUI>();
        if (!w) return;
        index = w->m_nGroupType - 1;
    }
    for (auto& h : m_gGroupType)
        if (auto* g = h.Get()) g->SetActive(false);
    if (index < 0 || static_cast<std::size_t>(index) >= m_gGroupType.size()) return;
    if (auto* g = m_gGroupType[static_cast<std::size_t>(index)].Get()) g->SetActive(true);
}

// ------------------------------------------------------------------ binding

bool SlotItemUI::UpdateData() {
    ScrollListUI* list = m_gList.Get();
    if (!list) return false;
    TypeFunction();
    int id = list->GetInt(m_nNumber, "ID");
    // The Item column stands in when ID is 0. A negative ID does not fall back and finds no
    // record.
    if (id == 0) id = list->GetInt(m_nNumber, "Item");
    ZQStruct::SLOTITEM* rec = nullptr;
    if (id > 0) {
        m_nItemID = id;
        rec = Record(id);
    }
    BindTexts(rec);
    BindImages();
    BindRawImages();
    BindButtons();
    BindSwitches(rec);
    return true;
}

// Relies on UpdateData having checked m_gList. The special names are tried first; the last branch
// copies the cell named like the text object, and a text without such a column keeps its content.
void SlotItemUI::BindTexts(const ZQStruct::SLOTITEM* rec) {
    const ScrollListUI& list = *m_gList.Get();
    const int row = m_nNumber;
    for (engine::Text* t : GetComponentsInChildren<engine::Text>(true)) {
        const std::string& name = t->gameObject()->name();
        if (EqualsIgnoreCase(name, "item")) {
            if (rec && rec->ItemData()) t->text(rec->ItemData()->m_szTitle);
        } else if (name == "Ranking") {
            // A rank of 4 prints its cell, while 1 to 3, or a number below 1, gives an empty text.
            t->text(list.GetInt(row, name) >= 4 ? list.GetString(row, name) : std::string());
        } else if (EqualsIgnoreCase(name, "PriceEX")) {
            const int coin = list.GetInt(row, "CoinType");
            const int price = list.GetInt(row, "Price");
            // Coin 3 is tested first, so its text is blank even at price 0. For other coins a
            // price of 0 shows the translated word for free.
            if (coin == 3) t->text({});
            else if (price == 0) t->text(Translate("무료"));
            else t->text(ZQGlobal::GetPrice(price, static_cast<ZQEnum::COIN>(coin)));
        } else if (EqualsIgnoreCase(name, "Regdate")) {
            t->text(ZQLib::GetStringDate(list.GetDateTime(row, name)));
        } else if (EqualsIgnoreCase(name, "Enddate")) {
            const engine::DateTime end = list.GetDateTime(row, name);
            const engine::DateTime far = engine::Device::LocalNow() + std::chrono::hours(24 * 300);
            // An end more than 300 days (7200 hours) ahead shows as "-"; nearer and past dates are
            // formatted by GetStringDateBefore.
            t->text(end > far ? std::string("-") : ZQLib::GetStringDateBefore(end));
        } else if (EqualsIgnoreCase(name, "UserTitle")) {
            std::string s = list.GetString(row, name);
            // The name put in place of "@User" is that of the hero's game object. Without a hero
            // the text is shown as the cell has it.
            if (const ZQHero* hero = ZQHero::Instance()) s = ZQLib::ConvertString(s, "@User", hero->gameObject()->name());
            t->text(s);
        } else if (EqualsIgnoreCase(name, "BuyLimit")) {
            if (rec) t->text(ZQGlobal::GetBuyLimit(static_cast<ZQEnum::BUYLIMIT>(list.GetInt(row, name)), *rec));
        } else if (EqualsIgnoreCase(name, "Price")) {
            const std::string price = list.GetString(row, name);
            t->text(price);
            // For goods whose item data says GOLD the price also shows whether it can be paid: at
            // a price of 500, a balance of 499 turns it red and 500 leaves it white. No coin
            // manager counts as a balance of 0.
            if (rec && rec->ItemData() && rec->ItemData()->CoinType == ZQEnum::ToInt(ZQEnum::COIN::GOLD)) {
                const ZQCoinManager* coins = ZQCoinManager::Instance();
                const double gold = coins ? coins->GetCoin(ZQEnum::COIN::GOLD) : 0;
                t->color(gold >= ZQLib::ConvertDouble(price) ? engine::Color::white() : engine::Color(1, 0, 0));
            }
        } else if (list.IsRecord(row, name)) {
            t->text(list.GetString(row, name));
        }
    }
}

namespace {

// The sprite behind a skill's needed item, on the "PropertyColor2" and
// "PropertyColor3" marks.
void ShowNeedBack(ZQImage& img, int need) {
    // Without a record the mark is left as it was. An item without a back image makes it clear,
    // which is why white is set again along with each sprite.
    const ZQStruct::SLOTITEM* rec = need > 0 ? Record(need) : nullptr;
    if (!rec) return;
    const ZQStruct::GITEMDATA* d = rec->ItemData();
    if (d && !d->szbkimage.empty()) {
        ZQResourceManager* res = ZQResourceManager::Instance();
        img.sprite(res ? res->GetSprite(d->szbkimage) : nullptr);
        img.color(engine::Color::white());
    } else {
        img.color(engine::Color::clear());
    }
}

// Follows record, item data and skill data and gives null at the first missing link, so callers
// need a single test.
const ZQStruct::SKILLDATA* SkillOf(const ZQStruct::SLOTITEM* rec) {
    return rec && rec->ItemData() ? rec->ItemData()->SkillData.get() : nullptr;
}

}  // namespace

void SlotItemUI::BindImages() {
    const ScrollListUI& list = *m_gList.Get();
    const int row = m_nNumber;
    for (ZQImage* img : GetComponentsInChildren<ZQImage>(true)) {
        const std::string& name = img->gameObject()->name();
        // Item names are handled before the gauge test below, so a filled image named "Item" still
        // gets an icon.
        if (IsAny(name, {"ItemID", "Item", "Item1", "Item2", "Item3", "Item4"})) {
            // Cleared first, so that a view whose row has no positive ID does not keep an earlier
            // icon.
            img->sprite(nullptr);
            int id = list.GetInt(row, name);
            // The row's own ID replaces an empty item cell: with Item3 at 0 and ID at 120, the
            // Item3 image shows item 120.
            if (id <= 0) id = list.GetInt(row, "ID");
            if (id > 0) img->SetImageByID(id);
            continue;
        }
        // A filled image named after a column works as a gauge. The cell goes to fillAmount
        // unscaled, so it has to be a fraction, such as 0.25 for a quarter.
        if (img->type() == engine::Image::Type::Filled && list.IsRecord(row, name)) {
            img->fillAmount(list.GetFloat(row, name));
            continue;
        }
        const ZQStruct::SLOTITEM* own = Record(m_nItemID);
        if (name == "CoinType") {
            img->SetImage(ZQGlobal::GetCoinSpriteStr(static_cast<ZQEnum::COIN>(list.GetInt(row, "CoinType"))), false);
        } else if (name == "icon_coin") {
            img->SetImage(ZQGlobal::GetCoinSpriteStr(static_cast<ZQEnum::COIN>(list.GetInt(row, "코인유형"))), false);
        } else if (name == "Check") {
            // The comparison is exact, so a cell reading "True" or "1" picks the UnCheck sprite.
            img->SetImage(list.GetString(row, name) == "true" ? "Check" : "UnCheck", false);
        } else if (name == "Grade") {
            img->SetImage("Grade" + std::to_string(list.GetInt(row, name)), false);
        } else if (name == "PropertyColor") {
            if (const ZQStruct::SKILLDATA* s = SkillOf(own)) {
                engine::Color c = ZQGlobal::GetItemPropertyColor(s->Property);
                // Only red, green and blue come from the skill's property; the image keeps its own
                // alpha, so a translucent mark stays translucent.
                c.a = img->color().a;
                img->color(c);
            }
        } else if (name == "PropertyColor2") {
            if (const ZQStruct::SKILLDATA* s = SkillOf(own)) ShowNeedBack(*img, s->NeedItem);
        } else if (name == "PropertyColor3" && own) {
            if (const ZQStruct::SKILLDATA* s = SkillOf(own)) ShowNeedBack(*img, s->NeedItem2);
        } else if (list.IsRecord(row, name)) {
            img->SetImage(list.GetString(row, name), false);
        }
    }
}

void SlotItemUI::BindRawImages() {
    const ScrollListUI& list = *m_gList.Get();
    const int row = m_nNumber;
    ZQResourceManager* res = ZQResourceManager::Instance();
    // Without the resource manager no texture can be looked up, and the raw images stay as they
    // are.
    if (!res) return;
    for (engine::RawImage* raw : GetComponentsInChildren<engine::RawImage>(true)) {
        const std::string& name = raw->gameObject()->name();
        if (IsAny(name, {"ItemID", "Item"})) {
            const int id = list.GetInt(row, name);
            const int rowId = list.GetInt(row, "ID");
            // The cell is tried first, then the row's ID, then the "Translucent" texture. One of
            // them is set in each case, so a view used for another row does not keep the old icon.
            raw->texture(id > 0 ? res->GetItemIcon(id) : rowId > 0 ? res->GetItemIcon(rowId) : res->GetTexture("Translucent"));
        } else if (EqualsIgnoreCase(name, "New")) {
            raw->texture(res->GetTexture(list.GetInt(row, name) == 1 ? "New" : "Translucent"));
        } else if (IsAny(name, {"NeedItem", "NeedItem2"})) {
            const int id = list.GetInt(row, name);
            raw->texture(id > 0 ? res->GetItemIcon(id) : res->GetTexture("Empty"));
        } else if (list.IsRecord(row, name)) {
            raw->texture(res->GetTexture(list.GetString(row, name)));
        }
    }
}

void SlotItemUI::BindButtons() {
    const ScrollListUI& list = *m_gList.Get();
    // A button whose name is not a column keeps its state. An existing but empty cell disables its
    // button, just as "1" does.
    for (engine::Component* b : buttonseam::Find(*gameObject(), true)) {
        const std::string& name = b->gameObject()->name();
        // enabled only by a cell of exactly "0"
        if (list.IsRecord(m_nNumber, name)) buttonseam::SetDisableView(*b, list.GetString(m_nNumber, name) != "0");
    }
}

void SlotItemUI::BindSwitches(const ZQStruct::SLOTITEM* rec) {
    const ScrollListUI& list = *m_gList.Get();
    for (TypeUI* t : GetComponentsInChildren<TypeUI>(true)) {
        const std::string& name = t->gameObject()->name();
        // "@use" takes its number from the inventory record. Without a record it is treated like
        // the other switches and needs a column of that name.
        if (EqualsIgnoreCase(name, "@use") && m_nItemID > 0 && rec) t->Show(rec->NUsed());
        else if (list.IsRecord(m_nNumber, name)) t->Show(list.GetInt(m_nNumber, name));
    }
    for (ItemInfoUI* info : GetComponentsInChildren<ItemInfoUI>(true)) info->UpdateData(m_nItemID);
    if (FriendObject* friendView = GetComponentInChildren<FriendObject>()) friendView->Create(m_nItemID);
    // after the texts, so that they judge the new texts
    for (CheckUseObjectUI* c : GetComponentsInChildren<CheckUseObjectUI>(false)) c->UpdateData();
    // Hidden children are searched too, unlike in the loop above, so a view that was switched off
    // earlier is still updated.
    for (CheckHideObjectUI* c : GetComponentsInChildren<CheckHideObjectUI>(true)) c->UpdateData();
}

// ------------------------------------------------------------------ selection and clicks

void SlotItemUI::OnPointerClick(engine::PointerEventData&) {
    if (m_gList) OnSelect();
}

void SlotItemUI::OnSelect() {
    if (ScrollListUI* list = m_gList.Get()) list->OnSelect(this);
}

void SlotItemUI::OnClick() {
    ScrollListUI* list = m_gList.Get();
    if (!list) return;
    OnSelectActive();
    list->OnButtonClick(this);
    // The callback is moved out and cleared before it runs, so it fires for one click and may
    // itself set a new callback for the next.
    CBClickEvent cb = std::move(CBClickFunction);
    CBClickFunction = nullptr;
    if (cb) cb(m_nNumber);
}

void SlotItemUI::OnSelectActive() {
    if (auto* box = m_gSelectBox.Get()) box->SetActive(true);
}

void SlotItemUI::OnDeSelectActive() {
    if (auto* box = m_gSelectBox.Get()) box->SetActive(false);
}

// ------------------------------------------------------------------ refresh

void SlotItemUI::UpdateSlot() {
    // Fresh cells have to be in the list first, because UpdateData binds from the list's stored
    // rows.
    UpdateJSonData();
    UpdateData();
}

void SlotItemUI::UpdateJSonData() {
    ScrollListUI* list = m_gList.Get();
    // Only a list with a column-count delegate has its cells fetched again; others bind what they
    // already hold. A missing name or value delegate yields empty strings.
    if (!list || !list->GetListColumnCount) return;
    const int n = list->GetListColumnCount();
    for (int c = 0; c < n; ++c) {
        const std::string column = list->GetListColumn ? list->GetListColumn(c) : std::string();
        list->SetString(m_nNumber, column, list->GetListValue ? list->GetListValue(m_nNumber, c) : std::string());
    }
}

void SlotItemUI::LoopRun() {
    // Stopped before it is started, so that calls from both Create and OnEnable leave a single
    // loop running.
    StopCoroutine("IRun");
    // a hidden row cannot run the timer: it binds once and restarts when shown
    if (!gameObject()->activeInHierarchy()) {
        UpdateSlot();
        return;
    }
    StartCoroutine("IRun");
}

engine::Routine SlotItemUI::IRun() {
    // The handle is read again after each wait, which ends the loop once the list is gone. The
    // period is copied before UpdateSlot, so the list pointer is not used after the delegates have
    // run.
    while (const ScrollListUI* list = m_gList.Get()) {
        const float period = list->m_fRefreshtime;
        UpdateSlot();
        co_await engine::WaitForSeconds(period);
    }
}

// Ends the refresh loop together with the highlight. The list and row number stay set, so showing
// the view again can restart it.
void SlotItemUI::Close() {
    OnDeSelectActive();
    StopAllCoroutines();
}

// ------------------------------------------------------------------ cooldown

void SlotItemUI::BeginTime(float fsec, CallBackFunction closefuc, GETVALUESTRING getfunc) {
    // Needs a child named "Cooltime" with an Image. The fill runs from 1 to 0 over fsec seconds,
    // then the object swells to 1.3 in 0.12 seconds and shrinks back. closefuc runs when the
    // swelling is done, not when the fill reaches 0.
    engine::GameObject* cool = ZQLib::FindChild(gameObject(), "Cooltime");
    if (!cool) {
        engine::Log::Error("Cooltime 이미지가 없습니다!");
        return;
    }
    engine::GameObject* visible = ZQLib::FindChild(cool, "visible");
    if (visible) {
        visible->SetActive(true);
        // the time left follows the caller's clock, finer than the usual poll
        if (ValueUI* left = visible->GetComponentInChildren<ValueUI>()) {
            left->SetValueFunction(std::move(getfunc));
            left->m_fDelay = 0.1f;
        }
    }
    auto* img = cool->GetComponent<engine::Image>();
    if (!img) return;
    img->fillAmount(1);
    // The tweens outlast this call, so they hold handles and look the objects up again at each
    // stage.
    engine::Handle<engine::GameObject> hc(cool), hv(visible);
    ZQTOOLLIB::ZQTOOL::DOFillAmount(img, 0, fsec, [hc, hv, closefuc] {
        engine::GameObject* c = hc.Get();
        if (!c) return;
        ZQTOOLLIB::ZQTOOL::DOScale(c, 1.3f, 0.12f, [hc, hv, closefuc] {
            if (engine::GameObject* back = hc.Get()) ZQTOOLLIB::ZQTOOL::DOScale(back, 1.0f, 0.12f);
            if (closefuc) closefuc();
            // Looked up after closefuc, which may have destroyed the object.
            if (engine::GameObject* v = hv.Get()) v->SetActive(false);
        });
    });
}

// ------------------------------------------------------------------ purchase

void SlotItemUI::OnBuy() {
    const ScrollListUI* list = m_gList.Get();
    if (!list) return;
    if (m_bBuying) {
        engine::Log::Info("purchase: one of this row is under way; the press is ignored");
        return;
    }
    const int row = m_nNumber;
    const ZQStruct::SLOTITEM* rec = Record(list->GetInt(row, "ID"));
    if (!rec) return;
    const int price = list->GetInt(row, "Price");
    const int coin = list->GetInt(row, "CoinType");
    // A negative price has to stop here: OnBuySaved adds -price to the balance, so a price of -50
    // would pay the player 50.
    if (price < 0 || !IsCoin(coin)) {
        engine::Log::Error("purchase refused: row " + std::to_string(row) + " has price " + std::to_string(price) +
                           " in coin " + std::to_string(coin));
        return;
    }
    std::vector<int> items, counts;
    for (int i = 1; i <= 4; ++i) {
        const std::string item = "Item" + std::to_string(i);
        const int count = list->GetInt(row, item + "Count");
        // Skipping a slot skips it in both vectors, so equal indexes belong together. Counts of 2,
        // 0, 5 and 0 give {2, 5}, paired with Item1 and Item3.
        if (count <= 0) continue;
        items.push_back(list->GetInt(row, item));
        counts.push_back(count);
    }
    const auto ecoin = static_cast<ZQEnum::COIN>(coin);
    engine::Handle<SlotItemUI> self(this);
    // Nothing is charged yet, and m_bBuying is set only in ConfirmBuy, so a popup left without
    // confirming keeps the row free.
    const bool shown = ScreenHooks::ShowShopItem(
        list->GetInt(row, "지속기간") > 0, ecoin, ZQGlobal::GetPrice(price, ecoin), list->GetInt(row, "GoldKey"), *rec,
        items, counts, ZQGlobal::GetBuyLimit(static_cast<ZQEnum::BUYLIMIT>(list->GetInt(row, "BuyLimit")), *rec),
        [self, id = rec->NItem()] {
            SlotItemUI* s = self.Get();
            const ScrollListUI* l = s ? s->m_gList.Get() : nullptr;
            // the row view may show another row by now
            if (!l || l->GetInt(s->m_nNumber, "ID") != id) {
                engine::Log::Warning("purchase: the row changed before the confirmation; nothing bought");
                return;
            }
            s->ConfirmBuy();
        });
    if (!shown) engine::Log::Error("purchase: no goods popup in the scene");
}

void SlotItemUI::ConfirmBuy() {
    // Catches a second confirmation while the first is under way; the test in OnBuy ran before the
    // popup opened.
    if (m_bBuying) return;
    const ScrollListUI* list = m_gList.Get();
    const ZQStruct::SLOTITEM* rec = list ? Record(list->GetInt(m_nNumber, "ID")) : nullptr;
    if (!rec) return;
    ZQSocketManager* requests = ZQSocketManager::Instance();
    if (!requests) {
        engine::Log::Error("purchase refused: no request layer to save with");
        return;
    }
    // Set before the save is sent, because OnBuySaved ignores a reply that finds the flag cleared.
    m_bBuying = true;
    // Title, label and item number are copied now, so that the log calls below do not depend on
    // the record or the row after the save request.
    const std::string title = rec->ItemData() ? rec->ItemData()->m_szTitle : std::string();
    const int price = list->GetInt(m_nNumber, "Price");
    const std::string label = ZQGlobal::GetPrice(price, static_cast<ZQEnum::COIN>(list->GetInt(m_nNumber, "CoinType")));
    const int item = rec->NItem();
    // with nothing to save no save goes out, and no reply would ever come
    const bool wait = AnyRecordChanged();
    if (wait) {
        engine::Handle<SlotItemUI> self(this);
        requests->SaveGameData(
            [self](const engine::Json& reply) {
                SlotItemUI* s = self.Get();
                if (!s) return;
                // goods are paid only for a save the server has kept
                engine::Json result = reply && reply->IsObject() ? reply->Get("Result") : nullptr;
                // A reply that is not an object, or one without "Result", is refused in the same
                // way as a result other than "ok".
                if (!result || result->ToText() != "ok") s->EndBuy("the server did not keep the save");
                else s->OnBuySaved();
            },
            [self] {
                if (SlotItemUI* s = self.Get()) s->EndBuy("the connection broke off the save");
            });
        // a save that could not leave keeps its marks and never answers
        if (m_bBuying && AnyRecordChanged()) {
            // Reached when no callback has ended the purchase and changed records remain. Clearing
            // the flag lets a later press try again.
            EndBuy("the save cannot go out now");
            return;
        }
        if (!m_bBuying) return;
    }
    FirebaseManager::LogEvent("Purchase", "상품명", title);
    FirebaseManager::LogEvent("Purchase", "결제금액", label);
    if (item == 269) FirebaseManager::LogEvent("Remove_AD");
    if (item == 380 || item == 381 || item == 303 || item == 304) FirebaseManager::LogEvent("Shop_Mileage", "상품명", title);
    // Without a save there is no callback to continue the purchase, so it goes on directly.
    if (!wait) OnBuySaved();
}

// Frees the row for another press. An empty refusal ends the purchase without a log line.
void SlotItemUI::EndBuy(const std::string& refusal) {
    m_bBuying = false;
    if (!refusal.empty()) engine::Log::Warning("purchase refused: " + refusal);
}

void SlotItemUI::OnBuySaved() {
    // A reply that comes after EndBuy finds the flag cleared and charges nothing.
    if (!m_bBuying) return;
    ScrollListUI* list = m_gList.Get();
    if (!list || !Record(list->GetInt(m_nNumber, "ID"))) {
        EndBuy("the row has no goods any more");
        return;
    }
    const int row = m_nNumber;
    const int price = list->GetInt(row, "Price");
    const auto coin = static_cast<ZQEnum::COIN>(list->GetInt(row, "CoinType"));
    // Ads branch off before the currency step, since here the reward is the payment and no balance
    // is touched.
    if (coin == ZQEnum::COIN::AD) {
        PayByAd();
        return;
    }
    ZQCoinManager* coins = ZQCoinManager::Instance();
    if (!coins) {
        EndBuy("no currencies to pay with");
        return;
    }
    // The lambdas refer to these locals, so AddCoin has to call them before it returns. If it
    // calls neither, the purchase ends as having no balance of that coin.
    bool paid = false, refused = false;
    coins->AddCoin(coin, -price, [&paid] { paid = true; }, [&refused] { refused = true; });
    if (!paid) {
        // on a shortage AddCoin has told the player what is missing
        EndBuy(refused ? std::string() : "no balance of coin " + std::to_string(static_cast<int>(coin)));
        return;
    }
    // list->OnBuy and BuyGoods run code of the list and may destroy this view, so the handle is
    // tested before members are used again. The flag stays set until delivery is over, which keeps
    // another press out.
    engine::Handle<SlotItemUI> self(this);
    list->OnBuy(row);
    if (!self) return;
    BuyGoods();
    if (self) m_bBuying = false;
}

void SlotItemUI::PayByAd() {
    ZQADManager* ads = ZQADManager::Instance();
    if (!ads) {
        EndBuy("no rewarded-ad player to pay with");
        return;
    }
    const ScrollListUI* list = m_gList.Get();
    // Both the row number and the ID are kept, because the list may be rebuilt during the ad: the
    // same row can then hold other goods, or this view another row.
    const int row = m_nNumber;
    const int id = list ? list->GetInt(row, "ID") : 0;
    // the ad may end in no reward at all: the row is free again at once, and
    // the goods come only with the reward
    m_bBuying = false;
    engine::Handle<SlotItemUI> self(this);
    ads->RewardShow([self, row, id] {
        SlotItemUI* s = self.Get();
        ScrollListUI* l = s ? s->m_gList.Get() : nullptr;
        if (!l || s->m_nNumber != row || l->GetInt(row, "ID") != id) {
            engine::Log::Warning("purchase: the row changed while its ad played; nothing delivered");
            return;
        }
        l->OnBuy(row);
        if (!self) return;
        s->BuyGoods();
        // Saved after delivery, so that the purchase count and expiry set by BuyGoods are already
        // in the records. The row view is not used any more here, as the rebuild may have removed
        // it.
        if (ZQSocketManager* requests = ZQSocketManager::Instance()) requests->SaveGameData();
    });
}

// Checks no price and no balance: callers come here only after the coins were taken or the ad
// reward was given.
void SlotItemUI::BuyGoods() {
    ScrollListUI* list = m_gList.Get();
    if (!list) return;
    const int row = m_nNumber;
    ZQStruct::SLOTITEM* rec = Record(list->GetInt(row, "ID"));
    if (!rec) return;
    // Counted before the limit test below: the first purchase of DAY_1 goods makes the count 1,
    // which already sells them out.
    rec->NCount(rec->NCount() + 1);
    NoticeMessage::Show(ZQGlobal::g_strBuyMessage);
    const int goldKey = list->GetInt(row, "GoldKey");
    const int dayMail = list->GetInt(row, "DayMail");
    const int limit = list->GetInt(row, "BuyLimit");
    const bool timed = list->GetInt(row, "지속기간") > 0;
    // The cells are copied before list->UpdateData, which can replace the rows, and the bundle
    // mail afterwards is filled from these copies.
    int item[4], count[4];
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Item" + std::to_string(i + 1);
        item[i] = list->GetInt(row, name);
        count[i] = list->GetInt(row, name + "Count");
    }
    const std::string title = rec->ItemData() ? rec->ItemData()->m_szTitle : std::string();
    ZQSocketManager* requests = ZQSocketManager::Instance();
    // The day goods sit in the second slot, Item2, at index 1. With Item2Count at 50 the day mail
    // carries 50 and the bundle 0. That mail is sent from MakeDayGem's callback, which needs its
    // own copies because the slot is zeroed right away.
    if (dayMail == 1 && item[1] > 0) {
        // the day gems go in their own mail; the bundle carries none of them
        const int dayItem = item[1], dayCount = count[1];
        if (requests)
            requests->MakeDayGem(dayCount, [title, dayItem, dayCount] {
                if (ZQSocketManager* r = ZQSocketManager::Instance()) r->SendMail(title, dayItem, dayCount, 30);
            });
        item[1] = 0;
        count[1] = 0;
    }
    if (timed) {
        // a running expiry is extended from its end, a lapsed one from today
        const int from = std::max(rec->DAYCOUNT(), ZQGlobal::DAYCOUNT);
        // With today as day 100, an expiry of 110 becomes 140 and one of 90 becomes 130.
        rec->DAYCOUNT(from + 30);
    }
    // Uses the count raised above, so BUY_3 goods are marked as used by the third purchase.
    if (SoldOut(limit, rec->NCount())) rec->NUsed(1);
    NoticeMessage::Show("구입 완료! 우편함에서 수령해주세요!");
    if (GamePlay* page = GamePlay::Instance()) page->UpdateSubUI();
    // Rebuilt only after count, expiry and used mark are written, so that the rows show them. This
    // view may be bound again or gone afterwards, so the rest works with locals.
    list->UpdateData(nullptr, true);
    // All four pairs are passed on, including those with a count of 0, which OnBuy leaves out of
    // the popup. The mail alarm is updated from the callback, not when the request is sent.
    if (requests)
        requests->SendMail(title, goldKey, item[0], count[0], item[1], count[1], item[2], count[2], item[3], count[3], 30,
                           [] {
                               if (GamePlay* page = GamePlay::Instance()) page->SetAlramMail();
                           });
}
