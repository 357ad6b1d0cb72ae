/*
 * Keeps one record per usable row of the item sheet and changes those records in place. AddJObject
 * builds them, lays the server's saved values over them and sorts them into one list per kind; the
 * lists, the skill loadouts and the database share the same records, so a change through one shows
 * in the others. It has to run before the loadouts are filled. SelectSkill copies one loadout into
 * ActiveSkill, the list in use. Quest counting and the daily reset work on the records directly,
 * while two timed routines save the game and count seconds for quests.
 */
#include "data/ZQInvenManager.h"

#include "battle/GamePlay.h"
#include "screens/inven/InvenListUI.h"

#include <chrono>
#include <cmath>
#include <map>

#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "lib/SRandom.h"
#include "lib/ZQJSon.h"
#include "lib/ZQLib.h"
#include "lib/ZQWhole.h"
#include "net/Game_App.h"
#include "net/ZQSocketManager.h"

using ZQStruct::GITEMDATA;
using ZQStruct::SLOTITEM;
namespace Kind = ZQStruct::ItemKind;

namespace {

// A record without sheet data matches no kind.
bool RowIs(const SLOTITEM& r, std::string_view kind) { return r.ItemData() && r.ItemData()->IsKind(kind); }

}  // namespace

// ------------------------------------------------------------- lookups ----

void ZQInvenManager::AddItem(int nItemID, int count) {
    // Ids of 0 or below stand for no item, and an id without a record is ignored too.
    if (nItemID <= 0) return;
    if (SLOTITEM* r = GetItem(nItemID)) r->NCount(r->NCount() + count);
}

// The next level is the next item id, so the sheet has to keep the levels of one kind on
// consecutive ids. At the last row of a kind the neighbour has another type and the result is
// null.
SLOTITEM* ZQInvenManager::GetNextLeveItem(int nItemID) const {
    SLOTITEM* cur = GetItem(nItemID);
    SLOTITEM* next = GetItem(nItemID + 1);
    if (!cur || !next || !cur->ItemData() || !next->ItemData()) return nullptr;
    return cur->ItemData()->type == next->ItemData()->type ? next : nullptr;
}

SLOTITEM* ZQInvenManager::GetPrevLeveItem(int nItemID) const {
    SLOTITEM* cur = GetItem(nItemID);
    // Id 1 has no row before it, so 0 is not looked up.
    SLOTITEM* prev = nItemID > 1 ? GetItem(nItemID - 1) : nullptr;
    if (!cur || !prev || !cur->ItemData() || !prev->ItemData()) return nullptr;
    return cur->ItemData()->type == prev->ItemData()->type ? prev : nullptr;
}

// The first match in sheet order wins. The database owns the returned record; do not keep the
// pointer across another AddJObject, which replaces the records.
SLOTITEM* ZQInvenManager::FindItem(std::string_view sztype, int group, int grade) const {
    for (const auto& r : m_nInvenDB) {
        const GITEMDATA* d = r ? r->ItemData() : nullptr;
        if (d && d->IsKind(sztype) && d->Group == group && d->Grade == grade) return r.get();
    }
    return nullptr;
}

// Returns an item number, not a record, and 0 when nothing fits. Group 3 with ntype 1 looks for an
// accessory of rarity "영웅"; any ntype other than 1 means weapon.
int ZQInvenManager::FindItem(int grade, int group, int ntype) const {
    static constexpr std::string_view kWords[] = {"고급", "레어", "영웅", "전설", "신화"};
    // Groups 1 to 5 index the table from 0. Every other group, 0 included, reads as the common
    // rarity.
    const std::string_view word = group >= 1 && group <= 5 ? kWords[group - 1] : std::string_view("일반");
    const std::string_view kind = ntype == 1 ? Kind::Accessory : Kind::Weapon;
    for (const auto& r : m_nInvenDB) {
        const GITEMDATA* d = r ? r->ItemData() : nullptr;
        if (d && d->IsKind(kind) && d->Grade == grade && d->szGroup == word) return r->NItem();
    }
    return 0;
}

double ZQInvenManager::GetEquipPower(int iNumber) const {
    SLOTITEM* r = GetItem(iNumber);
    return r ? r->EquipPower() : 0;
}

bool ZQInvenManager::IsADUser() const {
    const SLOTITEM* pass = GetItem(ZQEnum::ToInt(ZQEnum::GITEM::AD_Delete));
    return pass && pass->NCount() != 0;
}

bool ZQInvenManager::IsAutoSkillUser() const {
    const SLOTITEM* pass = GetItem(ZQEnum::ToInt(ZQEnum::GITEM::Icon_Auto));
    // Either value is enough: a record with count 0 but NUsed 1 still grants the auto mode.
    return pass && (pass->NCount() > 0 || pass->NUsed() > 0);
}

// Level 1 counts as nothing done yet: levels 3, 2 and 1 give 2 + 1 + 0 = 3.
int ZQInvenManager::GetTutoCount() const {
    int sum = 0;
    for (const auto& r : TutoQuest) sum += r->NLevel() - 1;
    return sum;
}

// A companion's NUsed is the grade of its current job. With NUsed 2 in Group 1 the icon comes from
// the job row of Group 1, Grade 2; without such a row it is the companion's own.
std::string ZQInvenManager::GetFriendIcon(const SLOTITEM& item) const {
    const GITEMDATA* d = item.ItemData();
    if (!d) return {};
    for (const auto& job : FriendJob)
        if (const GITEMDATA* j = job->ItemData(); j && j->Group == d->Group && j->Grade == item.NUsed())
            return j->sziconname;
    return d->sziconname;
}

std::string ZQInvenManager::GetFriendName(int group, int grade) const {
    for (const auto& job : FriendJob)
        if (const GITEMDATA* j = job->ItemData(); j && j->Group == group && j->Grade == grade) return j->m_szTitle;
    return {};
}

// Counts are kept as doubles. Each is cut to its whole part before adding, so 2.9 and 1.9 give 3,
// not 4.
long long ZQInvenManager::GetCountSkillItem(int group) const {
    long long sum = 0;
    for (const auto& r : Skill)
        if (r->ItemData() && r->ItemData()->Group == group) sum += ZQWhole::ToLong(std::trunc(r->NCount()));
    return sum;
}

// Hands out the shared records, not copies. RandomSkillItemAddCount relies on this when it raises
// the counts.
ZQInvenManager::ItemList ZQInvenManager::GetSkillItem(int group) const {
    ItemList out;
    for (const auto& r : Skill)
        if (r->ItemData() && r->ItemData()->Group == group) out.push_back(r);
    return out;
}

// Searches the database instead of the per-kind lists, so it also finds kinds that have no list of
// their own. The order is that of the sheet.
ZQInvenManager::ItemList ZQInvenManager::GetList(std::string_view szType) const {
    ItemList out;
    for (const auto& r : m_nInvenDB)
        if (r && RowIs(*r, szType)) out.push_back(r);
    return out;
}

// Says whether the sheet has a row of this kind. The player's count is not looked at.
bool ZQInvenManager::IsHaveItem(std::string_view szType) const {
    for (const auto& r : m_nInvenDB)
        if (r && RowIs(*r, szType)) return true;
    return false;
}

// --------------------------------------------------------- login build ----

void ZQInvenManager::AddJObject(const engine::Json& jData) {
    // A full rebuild: records handed out earlier no longer belong to the database, so loadouts and
    // kept pointers have to be refreshed afterwards.
    m_nInvenDB.clear();
    if (ZQArrayManager* tables = ZQArrayManager::Instance())
        for (const auto& row : tables->m_kGItemdata) {
            // Leaving out the row with ID 0 puts item 1 at position 0. Code here that indexes by
            // id - 1 needs the remaining ids to run from 1 without gaps.
            if (!row || row->ID == 0) continue;
            auto rec = std::make_shared<SLOTITEM>();
            rec->Init(row->FirstUse, row->FirstLevel, row->ID - 1, row->ID);
            m_nInvenDB.push_back(std::move(rec));
        }

    // An element counts only at its own place: "Slot" must equal its position.
    if (jData && jData->IsArray()) {
        const auto& items = jData->Items();
        if (items.size() > m_nInvenDB.size())
            engine::Log::Warning("Inven: " + std::to_string(items.size() - m_nInvenDB.size()) +
                                 " elements beyond the item sheet ignored");
        for (std::size_t i = 0; i < items.size() && i < m_nInvenDB.size(); ++i) {
            const engine::Json& e = items[i];
            // Skipping an element leaves its record at the starting values from the sheet; the
            // elements after it are still read.
            if (!e || !e->IsObject()) continue;
            // no values: the record keeps its starting state
            if (!e->Has("NCount") && !e->Has("NLevel") && !e->Has("NUsed")) continue;
            // Guards against a shifted list: an element at position 5 that says Slot 6 is dropped,
            // so its count cannot land on another item.
            if (!e->Has("Slot") || ZQJSon::GetInt(e, "Slot") != static_cast<int>(i)) continue;
            // counts the server got wrong become 0; levels stay whole numbers
            const std::string slot = "Inven slot " + std::to_string(i);
            const double count = ZQWhole::Count(ZQJSon::GetDouble(e, "NCount"), slot + " NCount");
            const double level = ZQWhole::Count(ZQJSon::GetDouble(e, "NLevel"), slot + " NLevel");
            m_nInvenDB[i]->SetItem(count, ZQWhole::ToInt(level), ZQJSon::GetInt(e, "NUsed"));
        }
    }

    // Maps a sheet type to the list that shows it. Records of a type not named here stay reachable
    // through the database alone.
    static const std::map<std::string_view, ItemList ZQInvenManager::*> kViews = {
        {Kind::Coin, &ZQInvenManager::CoinItem},       {Kind::Weapon, &ZQInvenManager::Weapon},
        {Kind::Skill, &ZQInvenManager::Skill},         {Kind::Relic, &ZQInvenManager::Relics},
        {Kind::Accessory, &ZQInvenManager::Accessory}, {Kind::Enforce, &ZQInvenManager::Enforce},
        {Kind::Stats, &ZQInvenManager::Stats},         {Kind::Grade, &ZQInvenManager::GradePower},
        {Kind::FriendJob, &ZQInvenManager::FriendJob}, {Kind::Friend, &ZQInvenManager::Friend},
        {Kind::GradePower, &ZQInvenManager::GradeAddPower},
        {Kind::DayQuest, &ZQInvenManager::DayQuest},   {Kind::LoofQuest, &ZQInvenManager::LoofQuest},
        {Kind::Quest, &ZQInvenManager::Quest},         {Kind::TutoQuest, &ZQInvenManager::TutoQuest},
    };
    // Emptied first because the lists still hold the records of the load before, which would
    // otherwise stay beside the new ones.
    for (const auto& [kind, list] : kViews) (this->*list).clear();
    for (const auto& r : m_nInvenDB)
        if (const GITEMDATA* d = r->ItemData())
            if (auto it = kViews.find(d->type); it != kViews.end()) (this->*(it->second)).push_back(r);

    // the shared sheet row then shows the companion's current job
    if (ZQArrayManager* tables = ZQArrayManager::Instance())
        for (const auto& r : Friend) {
            // The sheet is indexed by the item id itself, while the database uses id - 1. This
            // step has to follow the sorting above, since GetFriendIcon searches FriendJob.
            const auto id = static_cast<std::size_t>(r->NItem());
            if (id < tables->m_kGItemdata.size() && tables->m_kGItemdata[id])
                tables->m_kGItemdata[id]->sziconname = GetFriendIcon(*r);
        }

    // The marks are cleared after the saved values are in and before the listener is told, so it
    // meets records in their loaded state.
    for (const auto& r : m_nInvenDB) r->m_bUpdated(false);
    if (CBUpdateEvent) CBUpdateEvent();
}

// ------------------------------------------------------------ loadouts ----

ZQInvenManager::ItemList* ZQInvenManager::Loadout(int num) {
    // Loadouts are numbered 0 to 4. Any other number gives null, which callers taking a number
    // from outside have to test.
    switch (num) {
        case 0: return &ActiveSkill1;
        case 1: return &ActiveSkill2;
        case 2: return &ActiveSkill3;
        case 3: return &ActiveSkill4;
        case 4: return &ActiveSkill5;
        default: return nullptr;
    }
}

// Clears the working copy as well, which would otherwise go on holding records of the old loadout.
void ZQInvenManager::InitActiveSkill() {
    ActiveSkill.clear();
    for (int i = 0; i < 5; ++i) Loadout(i)->clear();
}

// Appends to what is there, so InitActiveSkill comes first. Ids that cannot be used take no slot
// and the rest move up: 12, 0, 30 fills slots 0 and 1 with items 12 and 30.
void ZQInvenManager::AddActiveSkill(int num, const engine::Json& jData) {
    ItemList* list = Loadout(num);
    if (!list || !jData || !jData->IsArray()) return;
    for (const auto& e : jData->Items()) {
        const int id = e ? ZQLib::ConvertInt(e->ToText()) : 0;
        if (id <= 0) continue;
        // Ids come from the server and may be higher than the item sheet reaches; the test keeps
        // the index below inside the database.
        if (id > static_cast<int>(m_nInvenDB.size())) {
            engine::Log::Warning("Activeskill" + std::to_string(num + 1) + ": no record for item " +
                                 std::to_string(id));
            continue;
        }
        // Shares the database record, so a level or count changed elsewhere shows in the loadout
        // too.
        list->push_back(m_nInvenDB[static_cast<std::size_t>(id - 1)]);
    }
}

// ActiveSkill is a copy of the list with shared records. Adding or moving skills in a loadout
// therefore shows only after another call. A number outside 0 to 4 leaves ActiveSkill empty but is
// still stored in the hero.
void ZQInvenManager::SelectSkill(int num) {
    ActiveSkill.clear();
    if (ItemList* list = Loadout(num)) ActiveSkill = *list;
    if (ZQHeroManager* hero = ZQHeroManager::Instance()) hero->SelectSkill = num;
}

// Puts a skill into a slot of the selected loadout and takes it out of the slot it had. Placing C
// in slot 0 of A, B, C gives C, B, empty; A leaves the loadout.
void ZQInvenManager::UpdateActiveSkill(int Slot, const ItemPtr& sItem) {
    if (Slot < 0) return;
    ZQHeroManager* hero = ZQHeroManager::Instance();
    const int select = hero ? hero->SelectSkill : 0;
    ItemList* list = Loadout(select);
    if (!list) return;
    // Remembered before the list changes, so the replaced skill can be redrawn at the end. A slot
    // past the end had none.
    ItemPtr before = static_cast<std::size_t>(Slot) < list->size() ? (*list)[static_cast<std::size_t>(Slot)] : nullptr;
    while (list->size() <= static_cast<std::size_t>(Slot)) list->push_back(SLOTITEM::EmptyShared());
    // a skill sits in one slot at most
    for (auto& e : *list)
        if (e == sItem) e = SLOTITEM::EmptyShared();
    (*list)[static_cast<std::size_t>(Slot)] = sItem;
    // Copies the changed loadout into ActiveSkill, before the replaced skill redraws itself.
    SelectSkill(select);
    if (before) before->UpdateUI();
}

void ZQInvenManager::AddActiveSkill() {
    ZQHeroManager* hero = ZQHeroManager::Instance();
    if (!hero) return;
    // At a count of 8 the lists still grow by one slot; from 9 on they keep their length.
    if (hero->ActiveSkillCount <= 8) {
        // one blank record for the new slot, shared by the six lists
        auto blank = std::make_shared<SLOTITEM>();
        for (int i = 0; i < 5; ++i) Loadout(i)->push_back(blank);
        ActiveSkill.push_back(blank);
    }
    hero->ActiveSkillCount += 1;
    // Sent after the increase, so the server gets the new number.
    if (ZQSocketManager* sock = ZQSocketManager::Instance()) sock->UpdateUser("ActiveskillCount", hero->ActiveSkillCount);
    if (GamePlay* page = GamePlay::Instance())
        for (auto& h : page->m_kActiveSkillUI)
            if (auto* list = h.Get()) list->UpdateData();
}

// Empties the selected loadout together with its working copy; the other four keep their skills.
void ZQInvenManager::ResetSkill() {
    const ZQHeroManager* hero = ZQHeroManager::Instance();
    if (ItemList* list = Loadout(hero ? hero->SelectSkill : 0)) list->clear();
    ActiveSkill.clear();
}

// -------------------------------------------------------------- quests ----

void ZQInvenManager::DayQuest_Add(int num) {
    // Record 0 stands for finishing the others, and the quests proper start at position 1. NUsed
    // is 0 while a quest counts and 1 once its goal is reached; at 2 the call leaves at once,
    // without an update event.
    if (DayQuest.empty() || num < 0 || static_cast<std::size_t>(num) >= DayQuest.size()) return;
    SLOTITEM& q = *DayQuest[static_cast<std::size_t>(num)];
    if (q.NUsed() == 2) return;
    if (q.NUsed() == 0) {
        q.NCount(q.NCount() + 1);
        if (q.NCount() >= q.MaxCount()) q.NUsed(1);
    }
    // A state of 1 or 2 counts as done. With six records, the five after the first must all have
    // left 0.
    bool allDone = true;
    for (std::size_t i = 1; i < DayQuest.size() && allDone; ++i) allDone = DayQuest[i]->NUsed() != 0;
    // The test for 0 keeps a record 0 already at 2 from falling back to 1.
    if (allDone && DayQuest[0]->NUsed() == 0) DayQuest[0]->NUsed(1);
    // the quest screens show every step, not only the last one
    UpdateEvent();
}

// Unlike the daily quests, counting goes on past the goal and the surplus stays: 95 of 100 plus 10
// gives 105 and sets NUsed to 1. A position outside the list is ignored.
void ZQInvenManager::CountQuest(ItemList& list, int num, double add) {
    if (list.empty() || num < 0 || static_cast<std::size_t>(num) >= list.size()) return;
    SLOTITEM& q = *list[static_cast<std::size_t>(num)];
    q.NCount(q.NCount() + add);
    if (q.NCount() >= q.MaxCount()) q.NUsed(1);
    UpdateEvent();
}

void ZQInvenManager::LoofQuest_Add(int num) { CountQuest(LoofQuest, num, 1); }
void ZQInvenManager::Quest_Add(int num) { CountQuest(Quest, num, 1); }
// Position 2 of the repeat quests takes the mob count, added in one step for the whole cnt.
void ZQInvenManager::LoofQuest_MobCount(int cnt) { CountQuest(LoofQuest, 2, cnt); }

// Draws positions within one skill group and raises the count of each drawn card by 1. A cnt of 0
// or less sets no limit of its own, so up to as many draws as the group has cards are made. An
// empty group returns an empty list.
ZQInvenManager::ItemList ZQInvenManager::RandomSkillItemAddCount(int group, int cnt) {
    ItemList cards = GetSkillItem(group);
    ItemList drawn;
    SRandom::Create(static_cast<int32_t>(cards.size()));
    while (drawn.size() < cards.size() && (cnt <= 0 || static_cast<int>(drawn.size()) < cnt)) {
        const int32_t pos = SRandom::GetNextValue();
        // A negative position ends the draw early, so the result may be shorter than cnt.
        if (pos < 0) break;
        if (static_cast<std::size_t>(pos) >= cards.size()) continue;
        const ItemPtr& card = cards[static_cast<std::size_t>(pos)];
        card->NCount(card->NCount() + 1);
        drawn.push_back(card);
    }
    return drawn;
}

// ---------------------------------------------------- resets, companions ----

void ZQInvenManager::TodayFunction() {
    using ZQEnum::BUYLIMIT;
    // Makes a record available again. With clearCount false the count survives, as for the weekly
    // and monthly rows below.
    auto reopen = [](SLOTITEM& r, bool clearCount) {
        r.NUsed(0);
        if (clearCount) r.NCount(0);
    };
    // the daily quests by their fixed ids 237-242 (the DayQuest view holds the same records)
    for (int id = 237; id <= 242; ++id)
        if (SLOTITEM* q = GetItem(id)) reopen(*q, true);
    // Just the count goes back to 0 here; the record's state stays.
    if (SLOTITEM* dungeon = GetItem(ZQEnum::ToInt(ZQEnum::GITEM::Map_2_area_3))) dungeon->NCount(0);

    // the day's tickets
    if (auto* coins = ZQCoinManager::Instance()) coins->AddCoin(ZQEnum::COIN::TICKET, ZQGlobal::TODAY_TICKET);

    // The date is the device's local one and is read once, so the Sunday and first-of-month tests
    // agree on the day. Weekly and monthly rows reopen when the reset itself runs on such a day.
    const auto local = engine::Device::LocalNow();
    const auto day = std::chrono::floor<std::chrono::days>(local);
    const bool sunday = std::chrono::weekday(day) == std::chrono::Sunday;
    const bool firstOfMonth = std::chrono::year_month_day(day).day() == std::chrono::day(1);

    // A record without shop data reads as NONE and so matches none of the limits below.
    auto limit = [](const SLOTITEM& r) {
        const GITEMDATA* d = r.ItemData();
        return d && d->ShopData ? d->ShopData->BuyLimit : BUYLIMIT::NONE;
    };
    for (const auto& r : m_nInvenDB) {
        const BUYLIMIT b = limit(*r);
        if (b == BUYLIMIT::DAY_1 || b == BUYLIMIT::DAY_10 || b == BUYLIMIT::DAY_3 || b == BUYLIMIT::DAY_2 ||
            b == BUYLIMIT::DAY_5)
            reopen(*r, true);
    }
    if (sunday)
        for (const auto& r : m_nInvenDB)
            if (const BUYLIMIT b = limit(*r); b == BUYLIMIT::DAY7_1 || b == BUYLIMIT::DAY7_2) reopen(*r, false);

    // both boosters run on the experience booster's expiry day
    if (SLOTITEM* exp = GetItem(ZQEnum::ToInt(ZQEnum::GITEM::Exp_30)); exp && exp->DAYCOUNT() - ZQGlobal::DAYCOUNT <= 0)
        for (int id : {ZQEnum::ToInt(ZQEnum::GITEM::Exp_30), ZQEnum::ToInt(ZQEnum::GITEM::Gold_30)})
            if (SLOTITEM* b = GetItem(id)) reopen(*b, true);

    if (firstOfMonth)
        for (const auto& r : m_nInvenDB)
            if (limit(*r) == BUYLIMIT::MONTH_1) reopen(*r, false);

    // A copy, because UpdateData may open or close windows and so change the registered list
    // during the loop.
    const auto windows = m_gUpdateTodayUI;
    for (const auto& w : windows)
        if (engine::Component* c = w.Get()) c->CallMethod("UpdateData");
}

// Works out a job's state from its companion's grade c. With c = 2, grades 1 and 2 get 2
// (reached), grade 3 gets 1 (next) and higher ones 3. With c = 0, jobs of grade 1 and up get 0.
void ZQInvenManager::_MakeFriendJob(SLOTITEM& job) {
    const GITEMDATA* d = job.ItemData();
    if (!d || d->Group < 1 || d->Group > 4) return;
    // Groups 1 to 4 belong to companions 107 to 110.
    const SLOTITEM* friendRec = GetItem(106 + d->Group);
    const int c = friendRec ? friendRec->NUsed() : 0;
    const int g = d->Grade;
    if (c >= g) job.NUsed(2);
    else if (c == 0) job.NUsed(0);
    else if (c + 1 == g) job.NUsed(1);
    else job.NUsed(3);
}

// The states are derived, not followed automatically, so this has to run again after a companion's
// NUsed changes.
void ZQInvenManager::UpdateFriendJob() {
    for (const auto& job : FriendJob) _MakeFriendJob(*job);
}

// -------------------------------------------------------------- timers ----

void ZQInvenManager::Create() {
    ZQManager<ZQInvenManager>::Create();
    // the operator tool saves only what the operator saves
    if (Game_App::IsManagerTool()) return;
    // Routines are started by name, so both names must stay in the method table at the end of the
    // file.
    StartCoroutine("ISave");
    StartCoroutine("IRun");
}

// Saves at once when started and then after every wait. The interval is read again each round, so
// a changed g_SaveTime applies from the next wait.
engine::Routine ZQInvenManager::ISave() {
    for (;;) {
        if (ZQSocketManager* sock = ZQSocketManager::Instance()) sock->SaveGameData();
        co_await engine::WaitForSeconds(static_cast<float>(ZQGlobal::g_SaveTime));
    }
}

// Waits first, so the first count comes after one second. Position 1 of the daily and of the
// repeat quests thus counts running time, and its MaxCount is a number of seconds.
engine::Routine ZQInvenManager::IRun() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        DayQuest_Add(1);
        LoofQuest_Add(1);
    }
}

ENGINE_METHODS(ZQInvenManager, ENGINE_METHOD(ZQInvenManager, ISave), ENGINE_METHOD(ZQInvenManager, IRun))
