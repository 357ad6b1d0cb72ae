/*
 * Binds one on-screen control to one named game value. The key in m_szValues picks a getter by its
 * position in a table, the getter reads the live game objects and returns text, and UpdateData
 * turns that text into a label, bar, picture, visibility or running count according to m_Type.
 * Awake has to settle the controls and the type before the first refresh; after that OnEnable,
 * Start, the IRun poller and listeners registered by some getters lead to UpdateData. The chosen
 * getter stays in GetFunction, while m_bTempRun and m_bDWTFlag hold off new animations during a
 * running one.
 */
#include "ui/ValueUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/GamePlay.h"
#include "battle/ZQDoActionManager.h"
#include "battle/ZQHero.h"
#include "battle/ZQMob.h"
#include "battle/ZQMobManager.h"
#include "battle/ZQSimob.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQPlayerPrefs.h"
#include "data/ZQResourceManager.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "lib/ZQLib.h"
#include "lib/ZQTOOL.h"
#include "lib/ZQWhole.h"
#include "net/ZQMainGame.h"
#include "screens/quest/TutoQuestDlg.h"
#include "screens/reward/ScrollADDlg.h"
#include "screens/summon/GachaDlg.h"

// The list row a view sits in comes with the list's row class.
#if __has_include("ui/SlotItemUI.h")
#include "ui/SlotItemUI.h"
// Without this FindRow reports no row, and the getters built on it, _GetValue87 to _GetValue90,
// return "0".
#define ZQ_VALUEUI_HAS_ROWS 1
#endif

using engine::GameObject;
using ZQEnum::COIN;
using ZQEnum::STAGETYPE;
using ZQStruct::SLOTITEM;

namespace {

// ---- the number texts of the getters ----
std::string Whole(double v) { return engine::FormatValue(v, "F0"); }
std::string OneDecimal(double v) { return engine::FormatValue(v, "F1"); }
std::string TwoDecimals(float v) { return engine::FormatValue(v, "F2"); }
std::string General(double v) { return engine::ToText(v); }
std::string Rate(float v) { return engine::ToText(v); }
std::string Integer(int32_t v) { return engine::ToText(v); }
// ShowHide converts this text back to a number and shows its child only for 1.
std::string Flag(bool v) { return v ? "1" : "0"; }
// Both numbers get thousands separators, so 1234 of 5000 reads 1,234/5,000.
std::string Grouped(double count, int max) { return engine::Format("{0:#,0}/{1:#,0}", count, max); }

// Falls back to the text itself while there is no language table, so a label still has something
// to show.
std::string Translate(const std::string& s) {
    const ZQLocalization* loc = ZQLocalization::Instance();
    return loc ? loc->GetLanguage(s) : s;
}

// Null covers both an absent inventory and an absent record, so callers need a single test.
SLOTITEM* Record(int id) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    return inven ? inven->GetItem(id) : nullptr;
}

// The running stage kind, -1 without the game page or outside the kinds.
int StageKind() {
    const GamePlay* page = GamePlay::Instance();
    // Callers index NowStage with the result, so a kind outside the range must not get through. A
    // result of 0 or more also proves that GamePlay exists, which lets _GetValue12 and _GetValue82
    // use its instance without testing again.
    if (!page || page->StageType < 0 || page->StageType >= ZQEnum::kStageTypeCount) return -1;
    return page->StageType;
}

// Empty text means there is no game page, while "0" means the page runs some other kind.
std::string IsStageKind(std::initializer_list<STAGETYPE> kinds) {
    const GamePlay* page = GamePlay::Instance();
    if (!page) return "";
    for (STAGETYPE k : kinds)
        if (page->StageType == static_cast<int>(k)) return "1";
    return "0";
}

// Some record of the whole inventory of one of the kinds is done and not yet claimed.
std::string HasQuest(std::initializer_list<std::string_view> kinds) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven) return "";
    for (const auto& r : inven->m_nInvenDB) {
        const ZQStruct::GITEMDATA* d = r ? r->ItemData() : nullptr;
        // Null records and records without item data are passed over, and only an NUsed of 1
        // counts. The first match ends the search.
        if (!d || r->NUsed() != 1) continue;
        for (std::string_view k : kinds)
            if (d->type == k) return "1";
    }
    return "0";
}

std::string AdReady(const char* timer) { return Flag(ZQPlayerPrefs::GetInt(timer) <= 0); }

std::string AdTime(const char* timer, const char* limit) {
    // Shows what is left of three uses, with the wait in minutes and seconds while the timer is
    // above 0. One use spent and 130 on the timer give 2/3(2:10); with the timer at 0 the text is
    // 2/3.
    const int left = 3 - ZQPlayerPrefs::GetInt(limit);
    const int t = ZQPlayerPrefs::GetInt(timer);
    if (t <= 0) return engine::Format("{0}/3", left);
    return engine::Format("{0}/3({1}:{2})", left, t / 60, t % 60);
}

// The price depends on the kind the summon dialog currently holds, so without the dialog the text
// is empty.
std::string GachaPrice(int count) {
    const GachaDlg* dlg = GachaDlg::Instance();
    return dlg ? Integer(ZQGlobal::GachaPrice(dlg->nType(), count)) : "";
}

std::string AdBuff(int n) {
    ScrollADDlg* dlg = ScrollADDlg::Instance();
    return dlg ? engine::Format("{0}m", dlg->ADSecFunc(n)) : "";
}

std::string HasDayGood(int id) {
    const SLOTITEM* r = Record(id);
    return r ? Flag(r->NCount() != 0) : "";
}

std::string DayGood(int id) {
    const SLOTITEM* r = Record(id);
    if (!r) return "";
    // The record's day number minus the global one gives the days left: 110 against 100 reads
    // D-10. A difference of 0 or less reads "0", as does a count of 0.
    const int days = r->DAYCOUNT() - ZQGlobal::DAYCOUNT;
    return r->NCount() > 0 && days > 0 ? "D-" + Integer(days) : "0";
}

// The summon-level record of a view's variant: 259 weapons, 260 accessories.
SLOTITEM* SummonRecord(int number) {
    if (number == 0) return Record(ZQEnum::ToInt(ZQEnum::GITEM::WeaponRate));
    if (number == 1) return Record(ZQEnum::ToInt(ZQEnum::GITEM::AccessoryRate));
    return nullptr;
}

// A missing record also reads "0". Both counts are cast to float first, because 30 of 120 must
// give 0.25 where whole-number division would give 0.
std::string SummonRate(const SLOTITEM* r) {
    if (!r) return "0";
    const int max = r->MaxCount();
    // a goal of 0 has no share
    return max == 0 ? "0" : Rate(static_cast<float>(r->NCount()) / static_cast<float>(max));
}

// The hero's run over the map's length; 0 while the map has no length.
bool MapRate(float& rate) {
    ZQHero* hero = ZQHero::Instance();
    const ZQMobManager* mobs = ZQMobManager::Instance();
    if (!hero || !mobs) return false;
    // Half of m_fDist is set against the map length, so a distance of 100 on a length of 200 gives
    // 0.25. The rate is left unwritten when the function returns false, so callers must test the
    // result.
    rate = mobs->m_MapDist == 0 ? 0.0f : hero->m_fDist * 0.5f / mobs->m_MapDist;
    return true;
}

// The row number and item id of the list row a view sits in.
bool FindRow(const GameObject* view, int& number, int& item) {
#ifdef ZQ_VALUEUI_HAS_ROWS
    // number and item are written only when a row is found; callers start them at 0 and must test
    // the result before using them.
    if (const SlotItemUI* row = view ? view->GetComponentInParent<SlotItemUI>() : nullptr) {
        number = row->m_nNumber;
        item = row->m_nItemID;
        return true;
    }
#else
    (void)view;
    (void)number;
    (void)item;
#endif
    return false;
}

// A rare row ("상위아이템", "최상위"): the item's Group reaches the threshold,
// raised by one for weapons or accessories once their summon level is 4.
std::string RowRarity(const GameObject* view, int threshold) {
    int number = 0, item = 0;
    if (!FindRow(view, number, item)) return "0";
    const SLOTITEM* r = Record(item);
    const ZQStruct::GITEMDATA* d = r ? r->ItemData() : nullptr;
    if (!d) return "0";
    // Example with a threshold of 4: a weapon of Group 4 gives "1" while the weapon summon level
    // is 3, but "0" once it is 4, because the threshold has then become 5. Items of other kinds
    // keep the threshold they were given.
    const SLOTITEM* weapons = Record(ZQEnum::ToInt(ZQEnum::GITEM::WeaponRate));
    const SLOTITEM* accessories = Record(ZQEnum::ToInt(ZQEnum::GITEM::AccessoryRate));
    if (d->IsKind(ZQStruct::ItemKind::Weapon) && weapons && weapons->NLevel() >= 4) ++threshold;
    if (d->IsKind(ZQStruct::ItemKind::Accessory) && accessories && accessories->NLevel() >= 4) ++threshold;
    return Flag(d->Group >= threshold);
}

// Whether a tween can run now: the tween engine's routines need its object live.
bool TweensRun() {
    // The end callback of a tween is what clears m_bDWTFlag. Starting one that cannot run would
    // leave the flag set and block later changes of visibility.
    const ZQDoActionManager* m = ZQDoActionManager::Instance();
    return m && m->gameObject()->activeInHierarchy();
}

}  // namespace

// ------------------------------------------------------------------ view ----

ValueUI::ValueUI(const ValueUI& o)
    : Component(o),
      m_nNumber(o.m_nNumber),
      m_szValues(o.m_szValues),
      m_szFormat(o.m_szFormat),
      m_gMaxValue(o.m_gMaxValue),
      m_bAutoUpdated(o.m_bAutoUpdated),
      m_fDelay(o.m_fDelay),
      m_Type(o.m_Type),
      m_kText(o.m_kText),
      m_kSlider(o.m_kSlider),
      m_kRawImage(o.m_kRawImage),
      m_kSprite(o.m_kSprite) {}

// The controls are looked up even when the type was set beforehand, because UpdateData draws
// through these handles.
void ValueUI::Awake() {
    m_kText = GetComponent<engine::Text>();
    m_kSlider = GetComponent<engine::Slider>();
    m_kRawImage = GetComponent<engine::RawImage>();
    m_kSprite = GetComponent<engine::Image>();
    if (m_Type != UITYPE::AUTO) return;
    // A text wins over a slider, a slider over a raw image, and an image comes last. ICON,
    // SHOWHIDE and INC_NUMBER are not chosen here, so a view that needs one of them must have it
    // set already. With none of the four controls the type stays AUTO and UpdateData draws
    // nothing.
    if (m_kText)
        m_Type = UITYPE::TEXT;
    else if (m_kSlider)
        m_Type = UITYPE::SLIDER;
    else if (m_kRawImage)
        m_Type = UITYPE::TEXTURE;
    else if (const engine::Image* image = m_kSprite.Get())
        m_Type = image->type() == engine::Image::Type::Filled ? UITYPE::SPRITESLIDER : UITYPE::SPRITE;
}

void ValueUI::OnEnable() {
    // Before the game has started nothing is refreshed from here; Start begins the poller, which
    // tests the flag on each round.
    if (m_Type == UITYPE::AUTO || !ZQGlobal::g_bGameStart) return;
    if (m_bAutoUpdated) {
        StopCoroutine("IRun");
        StartCoroutine("IRun");
    }
    UpdateData();
}

// Does not test g_bGameStart as OnEnable does. A poller begun before the game starts simply idles
// until the flag is set, and UpdateData has its own guard against absent managers.
void ValueUI::Start() {
    if (m_bAutoUpdated) {
        // the first enabling may have started one already: one poller per view
        StopCoroutine("IRun");
        StartCoroutine("IRun");
    }
    UpdateData();
}

// A count cut off by disabling jumps to its target, so the text is not left at a number halfway.
void ValueUI::OnDisable() { EndTask(); }

engine::Routine ValueUI::IRun() {
    for (;;) {
        // The first round comes before any wait; later ones follow m_fDelay seconds apart. A
        // change to m_fDelay takes effect at the next wait.
        if (ZQGlobal::g_bGameStart) UpdateData();
        co_await engine::WaitForSeconds(m_fDelay);
    }
}

void ValueUI::UpdateData() {
    const ZQMainGame* root = ZQMainGame::Instance();
    if (!root) return;
    // Outside the manager tool a refresh waits until the page, the coins and the tables all exist.
    // With m_bManagerTool set it goes ahead, and each getter falls back by itself for what it
    // cannot find.
    if (!root->m_bManagerTool && (!GamePlay::Instance() || !ZQCoinManager::Instance() || !ZQArrayManager::Instance()))
        return;
    switch (m_Type) {
        case UITYPE::SLIDER: {
            engine::Slider* slider = m_kSlider.Get();
            if (!slider) return;
            if (ValueUI* max = m_gMaxValue.Get()) {
                // Both sides arrive as text, each from its own view's getter. A value of 50 with a
                // maximum of 200 sets 0.25. A maximum of 0 cannot be divided by, so the bar is
                // then full for a positive value and empty otherwise.
                const float v = ZQLib::ConvertFloat(GetValue());
                const float m = ZQLib::ConvertFloat(max->GetValue());
                slider->value(m == 0 ? (v > 0 ? 1.0f : 0.0f) : std::clamp(v / m, 0.0f, 1.0f));
            } else {
                // With no maximum view the value has to be a rate already.
                slider->value(GetValueRate(m_szValues));
            }
            return;
        }
        case UITYPE::TEXT: {
            engine::Text* text = m_kText.Get();
            if (!text) return;
            const std::string value = GetValue();
            if (ValueUI* max = m_gMaxValue.Get()) {
                // Only the value goes through the language table; the maximum appears as its view
                // returns it. This branch comes first, so m_szFormat has no effect on a view with
                // a maximum.
                text->text(engine::Format("{0}/{1}", Translate(value), max->GetValue()));
            } else if (!m_szFormat.empty()) {
                // The pattern is translated before it is filled, so a malformed one can come from
                // the language table as well as from m_szFormat. Either way the bare value is
                // shown and the exception does not leave the refresh.
                try {
                    text->text(engine::Format(Translate(m_szFormat), Translate(value)));
                } catch (const engine::FormatError&) {
                    engine::Log::Warning("ValueUI " + m_szValues + ": bad display pattern \"" + m_szFormat + "\"");
                    text->text(value);
                }
            } else {
                text->text(value);
            }
            return;
        }
        case UITYPE::TEXTURE:
        case UITYPE::ICON: {
            engine::RawImage* raw = m_kRawImage.Get();
            ZQResourceManager* res = ZQResourceManager::Instance();
            if (!raw || !res) return;
            const std::string value = GetValue();
            // TEXTURE takes the value as a picture name, ICON takes it as an item number.
            raw->texture(m_Type == UITYPE::TEXTURE ? res->GetTexture(value)
                                                   : res->GetItemIcon(ZQLib::ConvertInt(value)));
            return;
        }
        case UITYPE::SPRITE: {
            engine::Image* image = m_kSprite.Get();
            ZQResourceManager* res = ZQResourceManager::Instance();
            if (!image || !res) return;
            image->sprite(res->GetSprite(GetValue()));
            return;
        }
        case UITYPE::SPRITESLIDER:
            // The value is used as a rate here, and m_gMaxValue plays no part.
            if (engine::Image* image = m_kSprite.Get()) image->fillAmount(GetValueRate(m_szValues));
            return;
        case UITYPE::SHOWHIDE:
            ShowHide(GetValue());
            return;
        case UITYPE::INC_NUMBER:
            // Values that arrive during a count are dropped. The first refresh after it ends reads
            // the value afresh and counts on from there.
            if (!m_bTempRun) IncNumber(GetValue());
            return;
        case UITYPE::AUTO:
        case UITYPE::FACE:
        case UITYPE::ITEMSLOT:
            return;
    }
}

void ValueUI::ShowHide(const std::string& value) {
    // Only this child is switched, so the view's own object keeps its active state. Without a
    // child of that name nothing happens.
    GameObject* visible = ZQLib::FindChild(gameObject(), "visible");
    if (!visible) return;
    const bool on = ZQLib::ConvertInt(value) == 1;
    if (on && !visible->activeSelf()) {
        visible->SetActive(true);
        // A tween still under way owns the scale and clears the flag itself, so no second one is
        // started.
        if (m_bDWTFlag) return;
        m_bDWTFlag = true;
        // Starts from nothing so that the tween can grow it to full size in 0.2 s.
        visible->transform().localScale({0, 0, 0});
        if (TweensRun()) {
            // The callback keeps a handle and looks the view up again, since the view may be
            // destroyed before the 0.2 s are over.
            ZQTOOLLIB::ZQTOOL::DOScale(visible, 1, 0.2f, [self = engine::Handle<ValueUI>(this)] {
                if (ValueUI* v = self.Get()) v->m_bDWTFlag = false;
            });
        } else {
            // no tween engine: show it whole at once rather than wait for ever
            visible->transform().localScale({1, 1, 1});
            m_bDWTFlag = false;
        }
    } else if (!on && visible->activeSelf()) {
        // The change is skipped during a tween; a later refresh compares with activeSelf again and
        // catches up.
        if (m_bDWTFlag) return;
        // Has to be set before PopOut: without a tween engine the closing step runs inside that
        // call and clears the flag there, so setting it afterwards would leave it on for good.
        m_bDWTFlag = true;
        PopOut(visible);
    }
}

void ValueUI::PopOut(GameObject* visible) {
    // One closing step serves both ways out, at the end of the tween or at once. It holds handles
    // to the view and the child because either may be gone when the tween ends.
    CallBackFunction done = [self = engine::Handle<ValueUI>(this), child = engine::Handle<GameObject>(visible)] {
        if (GameObject* g = child.Get()) {
            // Hidden before the scale is restored, so the child does not flash at full size. It is
            // left at scale 1 for whoever activates it next.
            g->SetActive(false);
            g->transform().localScale({1, 1, 1});
        }
        if (ValueUI* v = self.Get()) v->m_bDWTFlag = false;
    };
    if (TweensRun())
        ZQTOOLLIB::ZQTOOL::DOScale(visible, 0, 0.2f, std::move(done));
    else
        done();  // no tween engine: the pop-out ends at once
}

void ValueUI::IncNumber(const std::string& value) {
    const int n = ZQLib::ConvertInt(value);
    // A repeated value needs no new count. Zero is let through even when the count already stands
    // at 0, so that the text gets written.
    if (n != 0 && n == m_nTempValue) return;
    // The target and the flag must both be in place before EndTask or IncRun: EndTask writes the
    // target only while the flag is set, and IncRun stops as soon as it finds the flag cleared.
    m_nTempMaxValue = n;
    m_bTempRun = true;
    if (!gameObject()->activeInHierarchy()) {
        // a count cannot run on a hidden view: it lands on its target
        EndTask();
        return;
    }
    StopCoroutine("IncRun");
    StartCoroutine("IncRun");
}

engine::Routine ValueUI::IncRun() {
    constexpr float kLength = 0.5f;
    const float began = engine::Time::time();
    const double from = m_nTempValue;
    // Taken in double because the gap between two ints can exceed an int: from -2,000,000,000 to
    // 2,000,000,000 is 4,000,000,000.
    const double distance = static_cast<double>(m_nTempMaxValue) - from;
    for (;;) {
        if (!m_bTempRun) co_return;  // ended by a disable
        const float elapsed = engine::Time::time() - began;
        // The count is linear over half a second: going from 100 to 300, after 0.25 s it shows
        // 200. The start value stays fixed because m_nTempValue changes only in EndTask.
        const double shown = from + static_cast<double>(elapsed / kLength) * distance;
        // The clamp comes before the conversion because the last step may run past the target and
        // so out of the int range.
        WriteNumber(ZQWhole::ToInt(std::clamp(shown, static_cast<double>(std::numeric_limits<int>::min()),
                                                static_cast<double>(std::numeric_limits<int>::max()))));
        // The step that passes half a second may overshoot, such as 320 for a target of 300 at
        // 0.55 s. EndTask writes the exact target in the same step, before the next frame is
        // awaited.
        if (elapsed > kLength) {
            EndTask();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Ends a count wherever it stands: the target is written and becomes the start of the next count.
// Without a running count the text and m_nTempValue stay as they are, so calling it twice or on
// each disable does no harm.
void ValueUI::EndTask() {
    if (m_bTempRun) {
        WriteNumber(m_nTempMaxValue);
        m_nTempValue = m_nTempMaxValue;
    }
    m_nTempMaxValue = 0;
    m_bTempRun = false;
}

void ValueUI::WriteNumber(int n) {
    if (engine::Text* text = m_kText.Get()) text->text(Integer(n));
}

std::string ValueUI::GetValue() { return GetValueString(m_szValues); }

std::string ValueUI::GetValueString(const std::string& key) {
    // Comes before the test for an empty key, so a view given its own function through
    // SetValueFunction needs no key.
    if (GetFunction) return GetFunction();
    if (key.empty()) {
        engine::Log::Error("ValueUI에 값이 없다!!!!!!");
        return "";
    }
    const char* const* keys = Keys();
    // The search runs until the key is found once; from then on GetFunction answers directly. A
    // key changed after that has no effect while GetFunction is set.
    for (int i = 0; i < kKeyCount; ++i) {
        if (key != keys[i]) continue;
        const Getter getter = Getters()[i];
        // The function is bound to this very view, because getters read its m_Type and m_nNumber.
        // The copy constructor therefore leaves GetFunction out, and a copy looks up its own.
        GetFunction = [this, getter] { return (this->*getter)(); };
        return GetFunction();
    }
    // Nothing is stored for an unknown key, so each refresh searches the table again and logs
    // again.
    engine::Log::Error(key + " 함수 없다!! ");
    return "";
}

float ValueUI::GetValueRate(const std::string& key) {
    // This key exists only here and not in the key table, so it works for fill images and for
    // sliders without a maximum view. It gives the elapsed share: started at 100 with a lifetime
    // of 60, the time 115 gives 0.25.
    if (key == "남은시간") return (engine::Time::time() - g_fStartTimer) / g_fLifeTimer;
    return ZQLib::ConvertFloat(GetValueString(key));
}

// Takes the place of the key lookup for this view from the next read on, and also replaces a
// getter that was found earlier.
void ValueUI::SetValueFunction(GETVALUESTRING getter) { GetFunction = std::move(getter); }

// Getters call this while reading, so a view is registered once it is read with a coin manager
// present. A coin event then leads back to UpdateData without waiting for the poller.
void ValueUI::SubscribeCoins() {
    if (ZQCoinManager* coins = ZQCoinManager::Instance())
        coins->AddEvent(ZQListener::Of<ValueUI>(this, &ValueUI::UpdateData));
}

// The counterpart for level-ups, used by _GetValue61 and _GetValue81.
void ValueUI::SubscribeLevelUp() {
    if (GamePlay* page = GamePlay::Instance())
        page->AddLevelUPEvent(ZQListener::Of<ValueUI>(this, &ValueUI::UpdateData));
}

// A balance; on a picture view of a currency that has one, its picture instead.
std::string ValueUI::Coin(int coin, bool general, const char* picture) {
    // Returned before subscribing, since a fixed picture name does not change with the balance.
    if (picture && m_Type == UITYPE::SPRITE) return picture;
    const ZQCoinManager* coins = ZQCoinManager::Instance();
    if (!coins) return "";
    SubscribeCoins();
    const double v = coins->GetCoin(static_cast<COIN>(coin));
    return general ? General(v) : Whole(v);
}

// ------------------------------------------------------------ key table ----

const char* const* ValueUI::Keys() {
    // The order is the link to Getters: a key's position selects the getter at the same position,
    // so both tables must be edited together along with kKeyCount. Too many entries do not
    // compile, but too few leave null pointers at the end that the search would compare against.
    static const char* const keys[kKeyCount] = {
        "Gold", "경험치", "경험치구간", "주인공공격력", "주인공MaxHP", "주인공Level", "Gem", "주인공등급", "주인공이름",
        "Emerald", "마나백분율", "맵 이름", "맵 진행율", "다음 경험치", "경험치백분율", "스킬 숙련도 레벨",
        "스킬 숙련도 값", "맵 부제목", "티켓", "장착무기", "체력회복", "치명타 확률", "치명타 데미지", "마나", "마나회복",
        "명중", "회피", "추가골드획득량", "추가경험치", "StatsPoint", "스테이지인가", "보스HP", "게임타이머", "강화큐브",
        "주사위", "선택아이템레벨1이상", "사용한적없는아이템", "보유2능력있나", "보유3능력있나", "불속성", "물속성",
        "바람속성", "흙속성", "퀘스트가있는가", "일일퀘스트있는가?", "반복퀘스트가있는가?", "업적이 있는가?",
        "레벨업스탯이 있는가", "레벨업이 가능한가?", "몹카운트", "보스맵인가", "소환레벨", "소환수치", "소환수치바",
        "소환레벨_엑세사리", "소환수치_엑세사리", "소환수치바_엑세사리", "모험인가", "던전1인가", "몹카운트표시",
        "스킬카드존재하나", "무기광고가능한가?", "무기광고시간", "엑세광고가능한가?", "엑세광고시간", "스킬광고가능한가?",
        "스킬광고시간", "스킬광고카운트", "가챠가격11", "가챠가격33", "던전2인가", "던전3인가", "파멸몹레벨", "파멸몹HP",
        "ADsec0", "ADsec1", "ADsec2", "ADsec3", "전투중인가", "황금열쇠", "자동스킬", "스테이지번호", "스킬 숙련도",
        "스킬 숙련도율", "가챠가격1", "가챠개수", "슬롯4배수", "슬롯전직레벨", "상위아이템", "최상위", "장착스킬",
        "아이템융합이가능", "맵 진행율2", "몹카운트표시2", "20스테이지이하", "메일이왔는가", "30일효과가 있는가?",
        "30일효과", "스킬가차인가", "오토스킬시간", "모험보스", "30일다이아있는가?", "30일다이아",
    };
    return keys;
}

const ValueUI::Getter* ValueUI::Getters() {
    // Getter n stands at index n - 1: "Gold" is key 0 and leads to _GetValue1, "Gem" is key 6 and
    // leads to _GetValue7.
    static const Getter getters[kKeyCount] = {
        &ValueUI::_GetValue1,   &ValueUI::_GetValue2,   &ValueUI::_GetValue3,   &ValueUI::_GetValue4,
        &ValueUI::_GetValue5,   &ValueUI::_GetValue6,   &ValueUI::_GetValue7,   &ValueUI::_GetValue8,
        &ValueUI::_GetValue9,   &ValueUI::_GetValue10,  &ValueUI::_GetValue11,  &ValueUI::_GetValue12,
        &ValueUI::_GetValue13,  &ValueUI::_GetValue14,  &ValueUI::_GetValue15,  &ValueUI::_GetValue16,
        &ValueUI::_GetValue17,  &ValueUI::_GetValue18,  &ValueUI::_GetValue19,  &ValueUI::_GetValue20,
        &ValueUI::_GetValue21,  &ValueUI::_GetValue22,  &ValueUI::_GetValue23,  &ValueUI::_GetValue24,
        &ValueUI::_GetValue25,  &ValueUI::_GetValue26,  &ValueUI::_GetValue27,  &ValueUI::_GetValue28,
        &ValueUI::_GetValue29,  &ValueUI::_GetValue30,  &ValueUI::_GetValue31,  &ValueUI::_GetValue32,
        &ValueUI::_GetValue33,  &ValueUI::_GetValue34,  &ValueUI::_GetValue35,  &ValueUI::_GetValue36,
        &ValueUI::_GetValue37,  &ValueUI::_GetValue38,  &ValueUI::_GetValue39,  &ValueUI::_GetValue40,
        &ValueUI::_GetValue41,  &ValueUI::_GetValue42,  &ValueUI::_GetValue43,  &ValueUI::_GetValue44,
        &ValueUI::_GetValue45,  &ValueUI::_GetValue46,  &ValueUI::_GetValue47,  &ValueUI::_GetValue48,
        &ValueUI::_GetValue49,  &ValueUI::_GetValue50,  &ValueUI::_GetValue51,  &ValueUI::_GetValue52,
        &ValueUI::_GetValue53,  &ValueUI::_GetValue54,  &ValueUI::_GetValue55,  &ValueUI::_GetValue56,
        &ValueUI::_GetValue57,  &ValueUI::_GetValue58,  &ValueUI::_GetValue59,  &ValueUI::_GetValue60,
        &ValueUI::_GetValue61,  &ValueUI::_GetValue62,  &ValueUI::_GetValue63,  &ValueUI::_GetValue64,
        &ValueUI::_GetValue65,  &ValueUI::_GetValue66,  &ValueUI::_GetValue67,  &ValueUI::_GetValue68,
        &ValueUI::_GetValue69,  &ValueUI::_GetValue70,  &ValueUI::_GetValue71,  &ValueUI::_GetValue72,
        &ValueUI::_GetValue73,  &ValueUI::_GetValue74,  &ValueUI::_GetValue75,  &ValueUI::_GetValue76,
        &ValueUI::_GetValue77,  &ValueUI::_GetValue78,  &ValueUI::_GetValue79,  &ValueUI::_GetValue80,
        &ValueUI::_GetValue81,  &ValueUI::_GetValue82,  &ValueUI::_GetValue83,  &ValueUI::_GetValue84,
        &ValueUI::_GetValue85,  &ValueUI::_GetValue86,  &ValueUI::_GetValue87,  &ValueUI::_GetValue88,
        &ValueUI::_GetValue89,  &ValueUI::_GetValue90,  &ValueUI::_GetValue91,  &ValueUI::_GetValue92,
        &ValueUI::_GetValue93,  &ValueUI::_GetValue94,  &ValueUI::_GetValue95,  &ValueUI::_GetValue96,
        &ValueUI::_GetValue97,  &ValueUI::_GetValue98,  &ValueUI::_GetValue99,  &ValueUI::_GetValue100,
        &ValueUI::_GetValue101, &ValueUI::_GetValue102, &ValueUI::_GetValue103,
    };
    return getters;
}

// ---- getters, in key order ----

namespace {

// The hero's level and the EXP balance.
bool HeroExp(int& level, double& exp) {
    // level and exp are written only when both the hero and the coin manager exist, so the result
    // has to be tested first.
    ZQHero* hero = ZQHero::Instance();
    const ZQCoinManager* coins = ZQCoinManager::Instance();
    if (!hero || !coins) return false;
    level = hero->NLevel();
    exp = coins->GetCoin(COIN::EXP);
    return true;
}

// Runs f on the hero and gives empty text without one. f must return a std::string, because its
// result shares a conditional expression with the empty literal.
template <class F>
std::string WithHero(F f) {
    ZQHero* hero = ZQHero::Instance();
    return hero ? f(*hero) : "";
}

}  // namespace

std::string ValueUI::_GetValue1() { return Coin(ZQEnum::ToInt(COIN::GOLD), false, "gold"); }
std::string ValueUI::_GetValue2() { return Coin(ZQEnum::ToInt(COIN::EXP), false, "exp"); }
std::string ValueUI::_GetValue3() {
    // Registered before the guards, so the listener is in place even when this read ends early for
    // want of a hero.
    SubscribeCoins();
    int level = 0;
    double exp = 0;
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    if (!tables || !HeroExp(level, exp)) return "";
    // A plain fraction that suits a bar; _GetValue15 gives the same rate as a percentage for a
    // text.
    return Rate(tables->GetExpRate(level, exp));
}
std::string ValueUI::_GetValue4() {
    ZQHero* hero = ZQHero::Instance();
    if (!hero) return "";
    // Damage follows the hero's own events instead of the coin events.
    hero->AddEvent(ZQListener::Of<ValueUI>(this, &ValueUI::UpdateData));
    return General(hero->GetDamage());
}
std::string ValueUI::_GetValue5() {
    return WithHero([](ZQHero& h) { return General(h.GetMaxHP()); });
}
std::string ValueUI::_GetValue6() {
    // The level is read from the hero, yet it is refreshed on coin events.
    SubscribeCoins();
    return WithHero([](ZQHero& h) { return Integer(h.NLevel()); });
}
std::string ValueUI::_GetValue7() { return Coin(ZQEnum::ToInt(COIN::GEM), false, "dia"); }
std::string ValueUI::_GetValue8() {
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    if (!profile) return "";
    const int grade = profile->Grade();
    // The answer fits the control: a text gets the title of the grade's item, a sprite view a
    // picture name such as Grade3, and other types the bare number.
    if (m_Type == UITYPE::TEXT) {
        const ZQArrayManager* tables = ZQArrayManager::Instance();
        const ZQStruct::GITEMDATA* d = tables ? tables->GetItemData(ZQArrayManager::GetGradeItem(grade)) : nullptr;
        return d ? d->m_szTitle : "";
    }
    if (m_Type == UITYPE::SPRITE) return "Grade" + Integer(grade);
    return Integer(grade);
}
std::string ValueUI::_GetValue9() {
    return WithHero([](ZQHero& h) { return h.gameObject()->name(); });
}
std::string ValueUI::_GetValue10() { return Coin(ZQEnum::ToInt(COIN::EMERALD), true, "Emerald"); }
std::string ValueUI::_GetValue11() {
    ZQHero* hero = ZQHero::Instance();
    if (!hero) return "";
    const float rate = hero->GetManaRate();
    // A fill image needs the fraction, other views a whole percentage: a rate of 0.5 gives 0.5 for
    // the first and 50 for the second.
    if (m_Type == UITYPE::SPRITESLIDER) return General(rate);
    return Integer(ZQWhole::ToInt(rate * 100.0f));
}
std::string ValueUI::_GetValue12() {
    const int kind = StageKind();
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    if (kind < 0 || !tables) return "";
    // A kind of 0 or more means StageKind found the page, so the instance can be used directly and
    // the index is in range.
    const int stage = GamePlay::Instance()->NowStage[static_cast<std::size_t>(kind)];
    return tables->GetStageData(stage, static_cast<STAGETYPE>(kind)).title;
}
std::string ValueUI::_GetValue13() {
    float rate = 0;
    return MapRate(rate) ? Rate(rate) : "";
}
std::string ValueUI::_GetValue14() {
    SubscribeCoins();
    int level = 0;
    double exp = 0;
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    if (!tables || !HeroExp(level, exp)) return "";
    // Asks the table for the level after the current one: at level 7 it reads the entry for 8.
    return Whole(tables->GetExp(level + 1));
}
std::string ValueUI::_GetValue15() {
    SubscribeCoins();
    int level = 0;
    double exp = 0;
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    if (!tables || !HeroExp(level, exp)) return "";
    // A rate of 0.256 reads 25.60.
    return TwoDecimals(tables->GetExpRate(level, exp) * 100.0f);
}
std::string ValueUI::_GetValue16() {
    const SLOTITEM* r = Record(ZQEnum::ToInt(ZQEnum::GITEM::TotalSkill));
    return r ? Integer(r->NLevel()) : "";
}
std::string ValueUI::_GetValue17() {
    SLOTITEM* r = Record(ZQEnum::ToInt(ZQEnum::GITEM::TotalSkill));
    return r ? Whole(r->EquipPower()) : "";
}
std::string ValueUI::_GetValue18() {
    const GamePlay* page = GamePlay::Instance();
    return page ? page->m_kStageData.subtitle : "";
}
std::string ValueUI::_GetValue19() { return Coin(ZQEnum::ToInt(COIN::TICKET), true, "TICKET"); }
std::string ValueUI::_GetValue20() {
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!profile || !inven) return "";
    const int i = profile->SelectWeapon();
    // The selected index may be negative, past the end or point at an empty place; each of these
    // gives empty text.
    if (i < 0 || static_cast<std::size_t>(i) >= inven->Weapon.size() || !inven->Weapon[static_cast<std::size_t>(i)])
        return "";
    const ZQStruct::GITEMDATA* d = inven->Weapon[static_cast<std::size_t>(i)]->ItemData();
    return d ? d->m_szTitle : "";
}
std::string ValueUI::_GetValue21() {
    return WithHero([](ZQHero& h) { return Whole(h.GetHPRefresh()); });
}
std::string ValueUI::_GetValue22() {
    return WithHero([](ZQHero& h) { return Whole(h.GetCriRate()); });
}
std::string ValueUI::_GetValue23() {
    return WithHero([](ZQHero& h) { return OneDecimal(h.GetCriAttack()); });
}
std::string ValueUI::_GetValue24() {
    return WithHero([](ZQHero& h) { return Whole(h.GetMana()); });
}
std::string ValueUI::_GetValue25() {
    return WithHero([](ZQHero& h) { return Whole(h.GetManaRefresh()); });
}
std::string ValueUI::_GetValue26() {
    return WithHero([](ZQHero& h) { return Whole(h.GetHitValue()); });
}
std::string ValueUI::_GetValue27() {
    return WithHero([](ZQHero& h) { return Whole(h.GetAvoidValue()); });
}
std::string ValueUI::_GetValue28() {
    return WithHero([](ZQHero& h) { return Whole(h.GetAddGold()); });
}
std::string ValueUI::_GetValue29() {
    return WithHero([](ZQHero& h) { return Whole(h.GetAddExp()); });
}
std::string ValueUI::_GetValue30() { return Coin(ZQEnum::ToInt(COIN::STATSPOINT), false, nullptr); }
std::string ValueUI::_GetValue31() { return IsStageKind({STAGETYPE::STAGE}); }
std::string ValueUI::_GetValue32() {
    const ZQMob* boss = ZQMob::g_Boss.Get();
    // No boss reads as "0" and not as empty text, so a bar on this key stands empty.
    return boss ? Rate(boss->GetHPRate()) : "0";
}
std::string ValueUI::_GetValue33() {
    const GamePlay* page = GamePlay::Instance();
    return page ? Rate(page->GetTimer()) : "";
}
std::string ValueUI::_GetValue34() { return Coin(ZQEnum::ToInt(COIN::CUBE), false, nullptr); }
std::string ValueUI::_GetValue35() { return Coin(ZQEnum::ToInt(COIN::DICE), false, nullptr); }
std::string ValueUI::_GetValue36() {
    // This getter and the next three read the shared selection, not a record of the view's own,
    // and answer "0" while nothing is selected.
    const SLOTITEM* r = g_SelectSlotItem;
    return r ? Flag(r->NLevel() > 0) : "0";
}
std::string ValueUI::_GetValue37() {
    const SLOTITEM* r = g_SelectSlotItem;
    return r ? Flag(r->NUsed() == 0) : "0";
}
std::string ValueUI::_GetValue38() {
    const ZQStruct::GITEMDATA* d = g_SelectSlotItem ? g_SelectSlotItem->ItemData() : nullptr;
    return d ? Flag(d->HoldPower2 > 0) : "0";
}
std::string ValueUI::_GetValue39() {
    const ZQStruct::GITEMDATA* d = g_SelectSlotItem ? g_SelectSlotItem->ItemData() : nullptr;
    return d ? Flag(d->HoldPower3 > 0) : "0";
}
std::string ValueUI::_GetValue40() { return Coin(ZQEnum::ToInt(COIN::FIRE), false, nullptr); }
std::string ValueUI::_GetValue41() { return Coin(ZQEnum::ToInt(COIN::WATER), false, nullptr); }
std::string ValueUI::_GetValue42() { return Coin(ZQEnum::ToInt(COIN::WIND), false, nullptr); }
std::string ValueUI::_GetValue43() { return Coin(ZQEnum::ToInt(COIN::LAND), false, nullptr); }
std::string ValueUI::_GetValue44() {
    return HasQuest({ZQStruct::ItemKind::DayQuest, ZQStruct::ItemKind::Quest, ZQStruct::ItemKind::LoofQuest});
}
std::string ValueUI::_GetValue45() { return HasQuest({ZQStruct::ItemKind::DayQuest}); }
std::string ValueUI::_GetValue46() { return HasQuest({ZQStruct::ItemKind::LoofQuest}); }
std::string ValueUI::_GetValue47() { return HasQuest({ZQStruct::ItemKind::Quest}); }
std::string ValueUI::_GetValue48() {
    const ZQCoinManager* coins = ZQCoinManager::Instance();
    return coins ? Flag(coins->GetCoin(COIN::STATSPOINT) > 0) : "";
}
std::string ValueUI::_GetValue49() {
    int level = 0;
    double exp = 0;
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    if (!tables || !HeroExp(level, exp)) return "";
    // A rate of exactly 1 is already enough.
    return Flag(tables->GetExpRate(level, exp) >= 1);
}
std::string ValueUI::_GetValue50() {
    const ZQMobManager* mobs = ZQMobManager::Instance();
    return mobs ? Rate(mobs->GetMobRate()) : "";
}
std::string ValueUI::_GetValue51() { return IsStageKind({STAGETYPE::BOSS, STAGETYPE::GRADE, STAGETYPE::FRIEND}); }
std::string ValueUI::_GetValue52() {
    // The view's m_nNumber selects the record, 0 for weapons and 1 for accessories; other numbers
    // give "0". The next two getters choose in the same way.
    const SLOTITEM* r = SummonRecord(m_nNumber);
    return r ? Integer(r->NLevel()) : "0";
}
std::string ValueUI::_GetValue53() {
    const SLOTITEM* r = SummonRecord(m_nNumber);
    return r ? Grouped(r->NCount(), r->MaxCount()) : "0";
}
std::string ValueUI::_GetValue54() { return SummonRate(SummonRecord(m_nNumber)); }
std::string ValueUI::_GetValue55() {
    // Fixed to the accessory record whatever m_nNumber holds, as are the next two getters.
    const SLOTITEM* r = SummonRecord(1);
    return r ? Integer(r->NLevel()) : "0";
}
std::string ValueUI::_GetValue56() {
    const SLOTITEM* r = SummonRecord(1);
    return r ? Grouped(r->NCount(), r->MaxCount()) : "0";
}
std::string ValueUI::_GetValue57() { return SummonRate(SummonRecord(1)); }
std::string ValueUI::_GetValue58() { return IsStageKind({STAGETYPE::ADVENTURE}); }
std::string ValueUI::_GetValue59() { return IsStageKind({STAGETYPE::DUNGUN1}); }
std::string ValueUI::_GetValue60() {
    const ZQMobManager* mobs = ZQMobManager::Instance();
    return mobs ? mobs->MobCountString() : "";
}
std::string ValueUI::_GetValue61() {
    // The answer depends on the hero's level, so it is read again on level-up events.
    SubscribeLevelUp();
    ZQHero* hero = ZQHero::Instance();
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    return hero && tables ? Flag(tables->IsAddSkillCard(hero->NLevel())) : "";
}
std::string ValueUI::_GetValue62() { return AdReady("WeaponGachaADTimer"); }
std::string ValueUI::_GetValue63() { return AdTime("WeaponGachaADTimer", "WeaponGachaADLimt"); }
std::string ValueUI::_GetValue64() { return AdReady("AcceryGachaADTimer"); }
std::string ValueUI::_GetValue65() { return AdTime("AcceryGachaADTimer", "AcceryGachaADLimt"); }
std::string ValueUI::_GetValue66() { return AdReady("SkillGachaADTimer"); }
std::string ValueUI::_GetValue67() { return AdTime("SkillGachaADTimer", "SkillGachaADLimt"); }
std::string ValueUI::_GetValue68() { return engine::Format("{0}/3", ZQPlayerPrefs::GetInt("SkillGachaADLimt")); }
std::string ValueUI::_GetValue69() { return GachaPrice(11); }
std::string ValueUI::_GetValue70() { return GachaPrice(33); }
std::string ValueUI::_GetValue71() { return IsStageKind({STAGETYPE::DUNGUN2}); }
std::string ValueUI::_GetValue72() { return IsStageKind({STAGETYPE::DUNGUN3}); }
std::string ValueUI::_GetValue73() {
    const ZQSimob* boss = ZQSimob::Instance();
    return boss ? "Lv." + Integer(boss->NLevel()) : "";
}
std::string ValueUI::_GetValue74() {
    const ZQSimob* boss = ZQSimob::Instance();
    return boss ? Rate(boss->GetHPRate()) : "";
}
std::string ValueUI::_GetValue75() { return AdBuff(0); }
std::string ValueUI::_GetValue76() { return AdBuff(1); }
std::string ValueUI::_GetValue77() { return AdBuff(2); }
std::string ValueUI::_GetValue78() { return AdBuff(3); }
std::string ValueUI::_GetValue79() {
    const GamePlay* page = GamePlay::Instance();
    // Gives "1" for each stage kind other than STAGE, and empty text without a page.
    return page ? Flag(page->StageType != static_cast<int>(STAGETYPE::STAGE)) : "";
}
std::string ValueUI::_GetValue80() { return Coin(ZQEnum::ToInt(COIN::GOLDKEY), true, "GoldKey"); }
std::string ValueUI::_GetValue81() {
    SubscribeLevelUp();
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    return profile ? Flag(profile->m_bAutoPlay) : "";
}
std::string ValueUI::_GetValue82() {
    const int kind = StageKind();
    // The kind is tested first; it guards both the instance and the index.
    return kind < 0 ? "" : Integer(GamePlay::Instance()->NowStage[static_cast<std::size_t>(kind)]);
}
std::string ValueUI::_GetValue83() {
    const SLOTITEM* r = Record(ZQEnum::ToInt(ZQEnum::GITEM::TotalSkill));
    return r ? Grouped(r->NCount(), r->MaxCount()) : "";
}
std::string ValueUI::_GetValue84() {
    const SLOTITEM* r = Record(ZQEnum::ToInt(ZQEnum::GITEM::TotalSkill));
    if (!r) return "";
    const int max = r->MaxCount();
    // The cast keeps the fraction: 30 of 120 gives 0.25. A goal of 0 reads "0" because there is
    // nothing to divide by.
    return max == 0 ? "0" : General(r->NCount() / static_cast<double>(max));
}
std::string ValueUI::_GetValue85() { return GachaPrice(1); }
std::string ValueUI::_GetValue86() {
    switch (m_nNumber) {
        // The stored count only matters above 11: a stored 5 gives 11, a stored 15 gives 15.
        case 0: return Integer(std::max(11, ZQPlayerPrefs::GetInt("WeaponGachaADCount")));
        case 1: return Integer(std::max(11, ZQPlayerPrefs::GetInt("AcceryGachaADCount")));
        case 2: return "1";
        default: return "";
    }
}
std::string ValueUI::_GetValue87() {
    int number = 0, item = 0;
    // True for every fourth row starting with the first: 0, 4, 8. Outside a list the answer is
    // "0".
    return FindRow(gameObject(), number, item) ? Flag(number % 4 == 0) : "0";
}
std::string ValueUI::_GetValue88() {
    int number = 0, item = 0;
    // Groups the rows by four and counts the groups from 1: rows 0 to 3 give 1, row 5 gives 2.
    return FindRow(gameObject(), number, item) ? Integer(number / 4 + 1) : "0";
}
// Differs from the next getter only in the threshold, 4 here and 5 there.
std::string ValueUI::_GetValue89() { return RowRarity(gameObject(), 4); }
std::string ValueUI::_GetValue90() { return RowRarity(gameObject(), 5); }
std::string ValueUI::_GetValue91() {
    // No selection reads "0", whereas a missing profile gives empty text.
    if (!g_SelectSlotItem) return "0";
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    return profile ? Flag(profile->IsActiveSkill(g_SelectSlotItem->NItem())) : "";
}
std::string ValueUI::_GetValue92() {
    const SLOTITEM* r = g_SelectSlotItem;
    if (!r) return "0";
    // the last weapon and the last accessory fuse into nothing
    if (r->NItem() == ZQEnum::kWeaponLast || r->NItem() == ZQEnum::kAccessoryLast) return "0";
    return Flag(r->NUsed() != 0);
}
std::string ValueUI::_GetValue93() {
    float rate = 0;
    // The part of the map still ahead: where _GetValue13 gives 0.25 this gives 0.75.
    return MapRate(rate) ? Rate(1.0f - rate) : "";
}
std::string ValueUI::_GetValue94() {
    const ZQMobManager* mobs = ZQMobManager::Instance();
    return mobs ? mobs->MobCountString2() : "";
}
std::string ValueUI::_GetValue95() {
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    // Without the quest dialog or the profile, or while IsTuto holds, the answer is "0" whatever
    // the stage. After that stage 19 still gives "1" and stage 20 gives "0".
    if (!TutoQuestDlg::Instance() || !profile || TutoQuestDlg::IsTuto()) return "0";
    return Flag(profile->StageNumber() < 20);
}
std::string ValueUI::_GetValue96() { return Flag(g_bMailflag); }
std::string ValueUI::_GetValue97() { return HasDayGood(ZQEnum::ToInt(ZQEnum::GITEM::Exp_30)); }
std::string ValueUI::_GetValue98() { return DayGood(ZQEnum::ToInt(ZQEnum::GITEM::Exp_30)); }
std::string ValueUI::_GetValue99() {
    const GachaDlg* dlg = GachaDlg::Instance();
    return dlg ? Flag(dlg->nType() == 3) : "";
}
std::string ValueUI::_GetValue100() {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    // Users for whom IsAutoSkillUser holds get no countdown text at all.
    if (!inven || inven->IsAutoSkillUser()) return "";
    if (!ZQPlayerPrefs::HasKey("AutoSkillTimer")) return "";
    const int t = ZQPlayerPrefs::GetInt("AutoSkillTimer");
    if (t == 0) return "";
    // Whole minutes from 60 up, with the rest dropped, and seconds below: 90 reads 1m, 45 reads
    // 45s.
    return t >= 60 ? Integer(t / 60) + "m" : Integer(t) + "s";
}
std::string ValueUI::_GetValue101() {
    const GamePlay* page = GamePlay::Instance();
    return page ? Flag(page->m_ADBoss) : "";
}
// This getter and the next must use the same record id, since one tells whether it has a count and
// the other how many days are left.
std::string ValueUI::_GetValue102() { return HasDayGood(271); }
std::string ValueUI::_GetValue103() { return DayGood(271); }

// StartCoroutine and StopCoroutine refer to IRun and IncRun by these names as text, so renaming a
// method means changing the strings in the calls too; the compiler does not check them.
ENGINE_METHODS(ValueUI, ENGINE_METHOD(ValueUI, UpdateData), ENGINE_METHOD(ValueUI, IRun),
               ENGINE_METHOD(ValueUI, IncRun), ENGINE_METHOD(ValueUI, EndTask))
