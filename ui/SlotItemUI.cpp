#include "ui/SlotItemUI.h"

#include <chrono>
#include <string>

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
#include "ui/BaseUI.h"
#include "ui/ButtonSeam.h"
#include "ui/CheckHideObjectUI.h"
#include "ui/CheckUseObjectUI.h"
#include "ui/ItemInfoUI.h"
#include "ui/ScrollListUI.h"
#include "ui/TypeUI.h"
#include "ui/ZQImage.h"

ENGINE_METHODS(SlotItemUI, ENGINE_METHOD(SlotItemUI, IRun))

using engine::EqualsIgnoreCase;

namespace {

bool IsAny(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (EqualsIgnoreCase(name, n)) return true;
    return false;
}

ZQStruct::SLOTITEM* Record(int id) {
    ZQInvenManager* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(id) : nullptr;
}

std::string Translate(const std::string& key) {
    const ZQLocalization* loc = ZQLocalization::Instance();
    return loc ? loc->GetLanguage(key) : key;
}

}  // namespace

// ------------------------------------------------------------------ lifecycle

void SlotItemUI::Awake() { OnDeSelectActive(); }

void SlotItemUI::OnDisable() { OnDeSelectActive(); }

void SlotItemUI::OnEnable() {
    const ScrollListUI* list = m_gList.Get();
    if (ZQGlobal::g_bGameStart && list && list->m_bRefrshLoof) LoopRun();
}

// ------------------------------------------------------------------ taking a row

void SlotItemUI::Create(ScrollListUI* list, int row) {
    gameObject()->SetActive(true);
    m_nNumber = row;
    m_gList = list;
    OnCreate();
    auto bind = [&] {
        if (list->m_bRefrshLoof) LoopRun();
        else UpdateData();
    };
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

void SlotItemUI::BindTexts(const ZQStruct::SLOTITEM* rec) {
    const ScrollListUI& list = *m_gList.Get();
    const int row = m_nNumber;
    for (engine::Text* t : GetComponentsInChildren<engine::Text>(true)) {
        const std::string& name = t->gameObject()->name();
        if (EqualsIgnoreCase(name, "item")) {
            if (rec && rec->ItemData()) t->text(rec->ItemData()->m_szTitle);
        } else if (name == "Ranking") {
            t->text(list.GetInt(row, name) >= 4 ? list.GetString(row, name) : std::string());
        } else if (EqualsIgnoreCase(name, "PriceEX")) {
            const int coin = list.GetInt(row, "CoinType");
            const int price = list.GetInt(row, "Price");
            if (coin == 3) t->text({});
            else if (price == 0) t->text(Translate("무료"));
            else t->text(ZQGlobal::GetPrice(price, static_cast<ZQEnum::COIN>(coin)));
        } else if (EqualsIgnoreCase(name, "Regdate")) {
            t->text(ZQLib::GetStringDate(list.GetDateTime(row, name)));
        } else if (EqualsIgnoreCase(name, "Enddate")) {
            const engine::DateTime end = list.GetDateTime(row, name);
            const engine::DateTime far = engine::Device::LocalNow() + std::chrono::hours(24 * 300);
            t->text(end > far ? std::string("-") : ZQLib::GetStringDateBefore(end));
        } else if (EqualsIgnoreCase(name, "UserTitle")) {
            std::string s = list.GetString(row, name);
            if (const ZQHero* hero = ZQHero::Instance()) s = ZQLib::ConvertString(s, "@User", hero->gameObject()->name());
            t->text(s);
        } else if (EqualsIgnoreCase(name, "BuyLimit")) {
            if (rec) t->text(ZQGlobal::GetBuyLimit(static_cast<ZQEnum::BUYLIMIT>(list.GetInt(row, name)), *rec));
        } else if (EqualsIgnoreCase(name, "Price")) {
            const std::string price = list.GetString(row, name);
            t->text(price);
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

const ZQStruct::SKILLDATA* SkillOf(const ZQStruct::SLOTITEM* rec) {
    return rec && rec->ItemData() ? rec->ItemData()->SkillData.get() : nullptr;
}

}  // namespace

void SlotItemUI::BindImages() {
    const ScrollListUI& list = *m_gList.Get();
    const int row = m_nNumber;
    for (ZQImage* img : GetComponentsInChildren<ZQImage>(true)) {
        const std::string& name = img->gameObject()->name();
        if (IsAny(name, {"ItemID", "Item", "Item1", "Item2", "Item3", "Item4"})) {
            img->sprite(nullptr);
            int id = list.GetInt(row, name);
            if (id <= 0) id = list.GetInt(row, "ID");
            if (id > 0) img->SetImageByID(id);
            continue;
        }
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
            img->SetImage(list.GetString(row, name) == "true" ? "Check" : "UnCheck", false);
        } else if (name == "Grade") {
            img->SetImage("Grade" + std::to_string(list.GetInt(row, name)), false);
        } else if (name == "PropertyColor") {
            if (const ZQStruct::SKILLDATA* s = SkillOf(own)) {
                engine::Color c = ZQGlobal::GetItemPropertyColor(s->Property);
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
    if (!res) return;
    for (engine::RawImage* raw : GetComponentsInChildren<engine::RawImage>(true)) {
        const std::string& name = raw->gameObject()->name();
        if (IsAny(name, {"ItemID", "Item"})) {
            const int id = list.GetInt(row, name);
            const int rowId = list.GetInt(row, "ID");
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
        if (EqualsIgnoreCase(name, "@use") && m_nItemID > 0 && rec) t->Show(rec->NUsed());
        else if (list.IsRecord(m_nNumber, name)) t->Show(list.GetInt(m_nNumber, name));
    }
    for (ItemInfoUI* info : GetComponentsInChildren<ItemInfoUI>(true)) info->UpdateData(m_nItemID);
    // after the texts, so that they judge the new texts
    for (CheckUseObjectUI* c : GetComponentsInChildren<CheckUseObjectUI>(false)) c->UpdateData();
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
    UpdateJSonData();
    UpdateData();
}

void SlotItemUI::UpdateJSonData() {
    ScrollListUI* list = m_gList.Get();
    if (!list || !list->GetListColumnCount) return;
    const int n = list->GetListColumnCount();
    for (int c = 0; c < n; ++c) {
        const std::string column = list->GetListColumn ? list->GetListColumn(c) : std::string();
        list->SetString(m_nNumber, column, list->GetListValue ? list->GetListValue(m_nNumber, c) : std::string());
    }
}

void SlotItemUI::LoopRun() {
    StopCoroutine("IRun");
    // a hidden row cannot run the timer: it binds once and restarts when shown
    if (!gameObject()->activeInHierarchy()) {
        UpdateSlot();
        return;
    }
    StartCoroutine("IRun");
}

engine::Routine SlotItemUI::IRun() {
    while (const ScrollListUI* list = m_gList.Get()) {
        const float period = list->m_fRefreshtime;
        UpdateSlot();
        co_await engine::WaitForSeconds(period);
    }
}

void SlotItemUI::Close() {
    OnDeSelectActive();
    StopAllCoroutines();
}

// ------------------------------------------------------------------ cooldown

void SlotItemUI::BeginTime(float fsec, CallBackFunction closefuc, GETVALUESTRING /*getfunc*/) {
    engine::GameObject* cool = ZQLib::FindChild(gameObject(), "Cooltime");
    if (!cool) {
        engine::Log::Error("Cooltime 이미지가 없습니다!");
        return;
    }
    engine::GameObject* visible = ZQLib::FindChild(cool, "visible");
    if (visible) visible->SetActive(true);
    auto* img = cool->GetComponent<engine::Image>();
    if (!img) return;
    img->fillAmount(1);
    engine::Handle<engine::GameObject> hc(cool), hv(visible);
    ZQTOOLLIB::ZQTOOL::DOFillAmount(img, 0, fsec, [hc, hv, closefuc] {
        engine::GameObject* c = hc.Get();
        if (!c) return;
        ZQTOOLLIB::ZQTOOL::DOScale(c, 1.3f, 0.12f, [hc, hv, closefuc] {
            if (engine::GameObject* back = hc.Get()) ZQTOOLLIB::ZQTOOL::DOScale(back, 1.0f, 0.12f);
            if (closefuc) closefuc();
            if (engine::GameObject* v = hv.Get()) v->SetActive(false);
        });
    });
}
