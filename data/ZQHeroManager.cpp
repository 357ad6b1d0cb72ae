/*
 * Turns the login reply into the player's profile and works out stats and income from it. TakeData
 * is the way in: it stops at a refused reply, loads the system counts and the user record,
 * switches the options on, asks for the server-kept settings (OnPlayerPrefs runs when they
 * arrive), then handles the offline reward and the daily reset. UpdateUserData rebuilds the
 * inventory first, because the grade, loadout and equipment steps after it mark or share its
 * records. The stat sums keep no totals: they read the ZQInvenManager lists again at every call,
 * so a changed record counts at once.
 */
#include "data/ZQHeroManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "data/ZQBgmManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQInvenManager.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Log.h"
#include "lib/FileLoader.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "net/ZQMainGame.h"
#include "screens/reward/ScrollADDlg.h"
#include "ui/MessageOneBoxDlg.h"
#include "ui/ScreenHooks.h"

using engine::Json;
using ZQStruct::SLOTITEM;

namespace {

// Missing or malformed parts of a reply read as an empty document, so every
// getter gives its neutral value instead of throwing.
Json Doc(const Json& j) { return j && j->IsObject() ? j : engine::MakeObject(); }

// A key without a value reads as "", so comparisons such as Todaycheck == "1" simply come out
// false.
std::string Text(const Json& doc, std::string_view key) { return ZQJSon::GetString(doc, key).value_or(""); }

// A list member of another type reads as no list, so the rest of the record
// still loads.
// A count of the reply: one that is not finite or below 0 is 0, one past
// the whole-number range is held at its end.
int Count(const Json& doc, const std::string& key) {
    return ZQWhole::ToInt(ZQWhole::Count(ZQJSon::GetDouble(doc, key), "login \"" + key + "\""));
}

// A missing key gives null as well, but without the warning. Callers have to accept null: the
// attendance loop tests for it, and the inventory methods treat it as nothing saved.
Json List(const Json& doc, std::string_view key) {
    Json v = ZQJSon::GetJson(doc, key);
    if (!v || v->IsArray()) return v;
    engine::Log::Warning("login: \"" + std::string(key) + "\" is no list; read as empty");
    return nullptr;
}

// Seconds for the offline reward: a negative, non-finite or huge value
// must not become an undefined cast.
int OffSeconds(float sec) {
    // The finite test catches NaN, which would slip past both range comparisons. An OffSec of -5
    // gives 0 seconds.
    if (!std::isfinite(sec) || sec <= 0) return 0;
    // As a float the int maximum rounds up to 2147483648, so this must be >=. The next lower
    // float, 2147483520, still fits an int.
    if (sec >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return ZQWhole::ToInt(sec);
}

void QuitGame() {
    if (ZQMainGame* game = ZQMainGame::Instance()) game->Quit();
}

// A refused login: the one-button message, whose closing quits. Without the
// message window the quit comes at once.
void ShowRefusal(const std::string& message, BaseUI::CBClose closing) {
    engine::Log::Error("login refused: " + message);
    // The closing callback is moved into the box, so this path has to return here; the call below
    // is for the case without a window.
    if (MessageOneBoxDlg* box = MessageOneBoxDlg::Instance()) return box->Show(message, std::move(closing));
    closing();
}

// A key that was never stored counts as on. A stored 1 is on too, and any other stored number is
// off.
bool SettingOn(const std::string& key) { return !ZQPlayerPrefs::HasKey(key) || ZQPlayerPrefs::GetInt(key) == 1; }
bool LocalOn(const std::string& key) { return !FileLoader::HasKey(key) || FileLoader::GetInt(key) == 1; }

// Moves the equipped mark, value 2, to position i of the list; i is a position, not an item
// number. With rows at 1, 2, 1 and i = 2 the result is 1, 1, 2. An i outside the list, or an empty
// place, still takes the old mark off and leaves nothing equipped.
void MarkEquipped(ZQInvenManager::ItemList& list, int i) {
    // Goes through the whole list instead of stopping at the first marked row, so that a second
    // mark could not survive a change of equipment.
    for (const auto& r : list)
        if (r && r->NUsed() == 2) {
            r->SetUse(1);
            r->UpdateUI();
        }
    if (i < 0 || static_cast<std::size_t>(i) >= list.size() || !list[static_cast<std::size_t>(i)]) return;
    SLOTITEM& pick = *list[static_cast<std::size_t>(i)];
    pick.SetUse(2);
    pick.UpdateUI();
}

// Adds up one power getter over a list, skipping null entries; an empty list gives 0.
template <typename F>
double Sum(const ZQInvenManager::ItemList& list, F power) {
    double total = 0;
    for (const auto& r : list)
        if (r) total += power(*r);
    return total;
}

// Gives 0 for a position outside the list or without a record, so a saved selection that no longer
// fits the item sheet adds nothing to a stat.
double EquipPowerAt(const ZQInvenManager::ItemList& list, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size() || !list[static_cast<std::size_t>(i)]) return 0;
    return list[static_cast<std::size_t>(i)]->EquipPower();
}

// Takes the list as a member pointer, so the case of no inventory is handled once, here. The empty
// list is static because the result is a reference that must outlive the call.
const ZQInvenManager::ItemList& Items(ZQInvenManager::ItemList ZQInvenManager::*list) {
    static const ZQInvenManager::ItemList kNone;
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    return inven ? inven->*list : kNone;
}

}  // namespace

// ------------------------------------------------------------ login intake ----

void ZQHeroManager::_SystemFunc() { QuitGame(); }

void ZQHeroManager::UpdatePage() { QuitGame(); }

void ZQHeroManager::_closeClient() { QuitGame(); }

// Returns true as soon as the message is up; the quit follows when it is closed, so the caller
// must stop loading on true by itself. A Result with any word other than the four below passes as
// a login.
bool ZQHeroManager::RefuseLogin(const Json& jData) {
    if (!jData || !jData->IsObject() || !jData->Has("Result")) {
        // nothing to tell a refusal from a success: the failed login
        engine::Log::Error("login: the reply has no \"Result\"; nothing loaded");
        ShowRefusal("접속 에러입니다", _SystemFunc);
        return true;
    }
    const std::string result = Text(jData, "Result");
    if (result == "system") ShowRefusal("죄송합니다. 서버 점검 중입니다. 잠시 뒤에 접속해 주세요.", _SystemFunc);
    else if (result == "vision") ShowRefusal("새버전이 있습니다. 업데이트 해주세요", UpdatePage);
    else if (result == "fail") ShowRefusal("접속 에러입니다", _SystemFunc);
    else if (result == "block") ShowRefusal("차단된 유저입니다!", _closeClient);
    else return false;
    return true;
}

void ZQHeroManager::TakeData(const Json& jData, CallBackFunction Func) {
    // Has to come before anything is loaded: a refused reply must not overwrite the profile or the
    // inventory.
    if (RefuseLogin(jData)) return;

    if (ZQHero* hero = ZQHero::Instance()) hero->Show(true);
    // Needed before the daily reset further down, which hands out TODAY_TICKET tickets and
    // compares the booster's expiry day with DAYCOUNT.
    UpdateGameSystem(ZQJSon::GetJson(jData, "GameSystem"));
    UpdateUserData(ZQJSon::GetJson(jData, "UserData"));
    if (Text(jData, "first") == "1") m_bFirstGame = true;
    const float offSec = ZQJSon::GetFloat(jData, "OffSec");

    // on until the server-kept settings say otherwise
    ZQGlobal::g_bDamageFlag = true;
    if (ZQBgmManager* bgm = ZQBgmManager::Instance()) bgm->_BgmOn = true;
    ZQGlobal::g_bShakeFlag = true;
    ZQGlobal::g_bSoundOn = true;

    if (ZQPlayerPrefs* prefs = ZQPlayerPrefs::Instance()) {
        // The settings may arrive after this component is gone. The handle lets the callback
        // notice that, where a captured raw pointer would dangle.
        engine::Handle<ZQHeroManager> self(this);
        prefs->InitPlayerPrefs([self] {
            if (ZQHeroManager* p = self.Get()) p->OnPlayerPrefs();
        });
    }
    ScreenHooks::ShowOffLineReward(OffSeconds(offSec));
    // before the settings reply: the zeros written here win over the server's copies
    if (Text(jData, "Todaycheck") == "1") TodayFunction();
    // Does not wait for the settings callback, so the option switches may still hold the values
    // set above when this runs.
    if (Func) Func();
}

// Replaces the switches that TakeData turned on. Two come from ZQPlayerPrefs and two from
// FileLoader, under the same rule: a stored 0 turns the option off, a missing key leaves it on.
void ZQHeroManager::OnPlayerPrefs() {
    if (ScrollADDlg* dlg = ScrollADDlg::Instance()) dlg->InitData();
    ZQGlobal::g_bDamageFlag = SettingOn("DamageFlag");
    ZQGlobal::g_bShakeFlag = SettingOn("ShakeFlag");
    if (ZQBgmManager* bgm = ZQBgmManager::Instance()) bgm->_BgmOn = LocalOn("BGM");
    ZQGlobal::g_bSoundOn = LocalOn("Sound");
}

void ZQHeroManager::UpdateGameSystem(const Json& jData) {
    // A reply without this member reads as an empty document and sets both counts to 0; the
    // starting values in ZQGlobal are not kept.
    const Json doc = Doc(jData);
    ZQGlobal::TODAY_TICKET = Count(doc, "TODAY_TICKET");
    ZQGlobal::DAYCOUNT = Count(doc, "DAYCOUNT");
}

void ZQHeroManager::UpdateUserData(const Json& jData) {
    // The order below matters: AddJObject replaces the item records, so whatever marks or shares
    // them (grade, loadouts, weapon, accessory, companions) has to be set again after it.
    const Json doc = Doc(jData);
    ID = ZQJSon::GetInt(doc, "_id");
    m_szName = Text(doc, "Name");
    DayCount = Count(doc, "DayCount");
    // a second load (the operator tool loads player after player) starts afresh
    DailyReward.clear();
    if (Json days = List(doc, "DailyReward"))
        for (const Json& d : days->Items()) DailyReward.push_back(d ? ZQLib::ConvertInt(d->ToText()) : 0);
    ManaRate = static_cast<float>(ZQWhole::Count(ZQJSon::GetFloat(doc, "ManaRate"), "login \"ManaRate\""));

    ZQInvenManager* inven = ZQInvenManager::Instance();
    // Called even when the list is null, because this call also creates the records with their
    // starting values.
    if (inven) inven->AddJObject(List(doc, "Inven"));

    // a new account's row says 0: the first grade, before the setter dresses
    // the hero in a look that grade 0 does not have
    int grade = ZQJSon::GetInt(doc, "Grade");
    if (grade < 0) engine::Log::Warning("login: grade " + std::to_string(grade) + " read as 1");
    Grade(grade > 0 ? grade : 1);
    ActiveSkillCount = Count(doc, "ActiveskillCount");
    SelectSkill = ZQJSon::GetInt(doc, "SelectSkill");
    AllMailID = Count(doc, "AllMail");

    if (inven) {
        // AddActiveSkill appends, so without this a second load would add its skills behind those
        // of the player before.
        inven->InitActiveSkill();
        for (int i = 0; i < 5; ++i)
            inven->AddActiveSkill(i, List(doc, "Activeskill" + std::to_string(i + 1)));
        // Has to follow the filling loop, since it copies the chosen loadout as it is at that
        // moment.
        inven->SelectSkill(SelectSkill);
    }
    SelectWeapon(ZQJSon::GetInt(doc, "SelectWeapon"));
    SelectAccess(ZQJSon::GetInt(doc, "SelectAccess"));
    m_SelectGradePower = ZQJSon::GetInt(doc, "SelectGradePower");
    // GetOptionPower compares this with option Groups 1 to 3, so an unset 0 would match none of
    // the promotion sets.
    if (m_SelectGradePower == 0) m_SelectGradePower = 1;
    m_bAutoPlay = ZQJSon::GetInt(doc, "AutoPlay") == 1;

    // the hero is placed in the scene; it takes the account and the nickname
    if (ZQHero* hero = ZQHero::Instance()) {
        hero->Create("skin1", ID, 0, 0);
        hero->Show(false);
        if (engine::GameObject* go = hero->gameObject()) go->name(m_szName);
    }

    // SetFriend can only switch a figure on. Hiding the four first keeps companions of a
    // previously loaded player from staying in the scene.
    for (auto& f : m_gFriends)
        if (engine::GameObject* go = f.Get()) go->SetActive(false);
    if (inven)
        for (int id = 107; id <= 110; ++id)
            if (const SLOTITEM* mate = inven->GetItem(id); mate && mate->NUsed() > 0) SetFriend(id);
    // Set last, so whoever sees it true finds the whole record in place.
    m_bLoaded = true;
}

// ------------------------------------------------------------ daily reset ----

void ZQHeroManager::TodayFunction() {
    auto* page = GamePlay::Instance();
    // Without the game page nothing is reset, the attendance included.
    if (!page) return;
    ScrollADDlg::TodayCheck();
    for (const char* key : {"수련동굴", "WeaponGachaADLimt", "AcceryGachaADLimt", "SkillGachaADLimt", "ADMOBManagerCount"})
        ZQPlayerPrefs::SetString(key, "0");
    if (auto* inven = ZQInvenManager::Instance()) inven->TodayFunction();
    page->m_bToday = true;
    // attendance: the next day becomes claimable; a finished cycle starts again
    // (an empty cycle stays empty: there is no day to open)
    auto open = std::find(DailyReward.begin(), DailyReward.end(), 0);
    // Opens the first day still at 0: 2, 2, 0, 0 becomes 2, 2, 1, 0. Without a 0 left the cycle
    // restarts, so 2, 2, 2 becomes 1, 0, 0; a last day still at 1 is then dropped unclaimed.
    if (open != DailyReward.end()) {
        *open = 1;
    } else if (!DailyReward.empty()) {
        std::fill(DailyReward.begin(), DailyReward.end(), 0);
        DailyReward[0] = 1;
    }
}

// ----------------------------------------------------- grade, equipment ----

void ZQHeroManager::Grade(int g) {
    // Positions in GradePower count from 0 and grades from 1, so position g is the row just after
    // the current grade's. With g = 2, positions 0 and 1 get 0, position 2 ends at 1 and later
    // ones get 2.
    _Grade = g;
    if (ZQInvenManager* inven = ZQInvenManager::Instance()) {
        for (std::size_t p = 0; p < inven->GradePower.size(); ++p) {
            SLOTITEM* r = inven->GradePower[p].get();
            if (!r) continue;
            const auto pos = static_cast<long long>(p);
            if (pos < g) {
                r->NUsed(0);
            } else if (pos == g) {
                r->NUsed(2);
                r->NUsed(1);
            } else {
                r->NUsed(2);
            }
        }
        for (const auto& r : inven->GradeAddPower) {
            const ZQStruct::GITEMDATA* d = r ? r->ItemData() : nullptr;
            // Groups above 3 are companion options and do not depend on the promotion grade, so
            // their state is left alone.
            if (!d || d->Group > 3) continue;
            r->NUsed(g >= d->Grade ? 1 : 0);
        }
    }
    if (ZQHero* hero = ZQHero::Instance()) {
        hero->m_nGrade = g;
        hero->SetGrade(g);
    }
}

// i is a position in the Weapon list. SelectedWeaponName takes no argument, so the index and the
// mark are both set before it is asked.
void ZQHeroManager::SelectWeapon(int i) {
    _selectweapon = i;
    if (ZQInvenManager* inven = ZQInvenManager::Instance()) MarkEquipped(inven->Weapon, i);
    if (ZQHero* hero = ZQHero::Instance()) hero->AttachWeapon(ZQHero::SelectedWeaponName());
}

void ZQHeroManager::SelectAccess(int i) {
    _selectaccess = i;
    if (ZQInvenManager* inven = ZQInvenManager::Instance()) MarkEquipped(inven->Accessory, i);
}

// Kinds 0 and 1 read the STAGE amount, kind 2 the ADVENTURE amount, and any other kind gives 0.
// Without a game page the kind counts as 0.
int ZQHeroManager::StageNumber() const {
    const GamePlay* page = GamePlay::Instance();
    const int kind = page ? page->StageType : 0;
    const ZQCoinManager* coins = ZQCoinManager::Instance();
    if (!coins) return 0;
    double n = 0;
    if (kind == 0 || kind == 1)
        n = coins->GetCoin(ZQEnum::COIN::STAGE);
    else if (kind == 2)
        n = coins->GetCoin(ZQEnum::COIN::ADVENTURE);
    // The amount is a double, so it is checked and held within the int range before the
    // conversion.
    if (!std::isfinite(n) || n <= 0) return 0;
    if (n >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return ZQWhole::ToInt(n);
}

// Looks at the working copy of the selected loadout, so a skill placed only in another loadout
// gives false.
bool ZQHeroManager::IsActiveSkill(int nItem) const {
    const auto& list = Items(&ZQInvenManager::ActiveSkill);
    return std::any_of(list.begin(), list.end(), [nItem](const auto& r) { return r && r->NItem() == nItem; });
}

void ZQHeroManager::SetFriend(int ss) {
    // 107 has no test of its own: it takes the final 0, as any number outside 108 to 110 would.
    // Pass companion ids only.
    const std::size_t k = ss == 110 ? 3 : ss == 109 ? 2 : ss == 108 ? 1 : 0;
    if (engine::GameObject* go = m_gFriends[k].Get()) go->SetActive(true);
}

// ------------------------------------------------------------- stat sums ----

double ZQHeroManager::GetEnforce(int val) const { return EquipPowerAt(Items(&ZQInvenManager::Enforce), val); }
// val is a position in the list, not an item number; outside the list the result is 0.
double ZQHeroManager::GetStats(int val) const { return EquipPowerAt(Items(&ZQInvenManager::Stats), val); }

// Every weapon record adds its hold power, and the selected one adds its equip power on top. Hold
// powers of 5 and 10 with a selected equip power of 100 give 115.
double ZQHeroManager::GetWeaponAttack() const {
    const auto& list = Items(&ZQInvenManager::Weapon);
    return Sum(list, [](SLOTITEM& r) { return r.Hold1Power(); }) + EquipPowerAt(list, _selectweapon);
}
// The records hold percent, the result is a factor: a sum of 250 gives 2.5.
double ZQHeroManager::GetWeaponCriAttack() const {
    return Sum(Items(&ZQInvenManager::Weapon), [](SLOTITEM& r) { return r.Hold2Power(); }) / 100;
}
double ZQHeroManager::GetWeaponAddGold() const {
    return Sum(Items(&ZQInvenManager::Weapon), [](SLOTITEM& r) { return r.Hold3Power(); });
}
// The accessory twin of GetWeaponAttack: hold power of the whole list plus equip power of the
// selected one.
double ZQHeroManager::GetAcceryHP() const {
    const auto& list = Items(&ZQInvenManager::Accessory);
    return Sum(list, [](SLOTITEM& r) { return r.Hold1Power(); }) + EquipPowerAt(list, _selectaccess);
}
double ZQHeroManager::GetAcceryMana() const {
    return Sum(Items(&ZQInvenManager::Accessory), [](SLOTITEM& r) { return r.Hold2Power(); });
}
double ZQHeroManager::GetAcceryHPExp() const {
    return Sum(Items(&ZQInvenManager::Accessory), [](SLOTITEM& r) { return r.Hold3Power(); });
}

// Unlike GetStats this also asks for the record's state: a relic with NUsed 0 adds nothing,
// whatever its power.
double ZQHeroManager::GetReliceAddValue(int val) const {
    const auto& list = Items(&ZQInvenManager::Relics);
    if (val < 0 || static_cast<std::size_t>(val) >= list.size() || !list[static_cast<std::size_t>(val)]) return 0;
    SLOTITEM& r = *list[static_cast<std::size_t>(val)];
    return r.NUsed() != 0 ? r.EquipPower() : 0;
}

// Sums the power of the options of one kind. With set 2 selected, rows of Groups 1 and 3 are
// passed over, while Group 2 and the Groups above 3 count.
float ZQHeroManager::GetOptionPower(int power) const {
    double total = 0;
    for (const auto& r : Items(&ZQInvenManager::GradeAddPower)) {
        const ZQStruct::GITEMDATA* d = r ? r->ItemData() : nullptr;
        if (!d) continue;
        // the promotion sets count only when selected; companion options always
        if (d->Group <= 3 && d->Group != m_SelectGradePower) continue;
        // The level of an option row stands for its kind, not its strength; the strength comes
        // from EquipPower.
        if (ZQGlobal::GetOptionPower(r->NLevel()) == static_cast<ZQEnum::OPTIONPOWER>(power)) total += r->EquipPower();
    }
    return static_cast<float>(total);
}

// ------------------------------------------------------ ad-buff multipliers ----

namespace {

constexpr int kExpBooster = 378;
constexpr int kGoldBooster = 379;

// Holding is judged by the count alone, so a booster works until its count goes back to 0.
bool HasBooster(int item) {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    const ZQStruct::SLOTITEM* r = inven ? inven->GetItem(item) : nullptr;
    return r && r->NCount() != 0;
}

}  // namespace

double ZQHeroManager::GetGold(double gold) const {
    ZQHero* hero = ZQHero::Instance();
    double v = gold * (hero ? hero->GetAddGold() : 100) / 100;
    if (ScrollADDlg::GetPlay(0) == 1) v *= ZQGlobal::g_ADRate;
    if (HasBooster(kGoldBooster)) v *= 1.3;
    return v;
}

// The same chain as GetGold, with ad slot 1 and the experience booster: 200 at a bonus of 100,
// with just the booster, gives 260.
double ZQHeroManager::GetExp(double exp) const {
    ZQHero* hero = ZQHero::Instance();
    double v = exp * (hero ? hero->GetAddExp() : 100) / 100;
    if (ScrollADDlg::GetPlay(1) == 1) v *= ZQGlobal::g_ADRate;
    if (HasBooster(kExpBooster)) v *= 1.3;
    return v;
}

double ZQHeroManager::GetCube(double cube) const { return ScrollADDlg::GetPlay(2) == 1 ? cube * ZQGlobal::g_ADRate : cube; }
// The result is not capped: at a rate of 1.5 a chance of 80 becomes 120.
float ZQHeroManager::GetDropRate(float ff) const { return ScrollADDlg::GetPlay(3) == 1 ? ff * ZQGlobal::g_ADRate : ff; }

ENGINE_NO_METHODS(ZQHeroManager)
