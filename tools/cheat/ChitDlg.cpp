/*
 * Gives the local player currency, equipment, relics, skills and friends at the press of a button.
 * BuildView lays out the buttons and ties each to a handler by name, and the ENGINE_METHODS list
 * at the end registers the panel's own handlers under those names. Currency handlers go through
 * Grant, which also asks for a save, while the others change item records in place and make no
 * save call. Managers are looked up on each press, and a missing one skips the work that needs it.
 */
#include "tools/cheat/ChitDlg.h"

#include "data/SLOTITEM.h"
#include "data/ZQArrayManager.h"
#include "data/ZQCoinManager.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "net/ZQSocketManager.h"
#include "ui/MainUI.h"
#include "ui/ViewBuilder.h"

using ZQEnum::COIN;
using ZQStruct::SLOTITEM;

namespace {

constexpr int kDraws = 1000;
constexpr int kDrawLevel = 9;
// Ids of the inventory records that count weapon and accessory draws. DrawEquipment passes them to
// GetItem; they are not odds.
constexpr int kWeaponRate = 259;
constexpr int kAccessoryRate = 260;

// Adds first and saves second, so the save is asked for after the new amount is in. The two
// managers are checked apart: without a socket manager the coins are still added.
void Grant(COIN coin, double amount) {
    if (auto* coins = ZQCoinManager::Instance()) coins->AddCoin(coin, amount);
    if (auto* sock = ZQSocketManager::Instance()) sock->SaveGameData();
}

void Refresh() {
    if (auto* ui = MainUI::Instance()) ui->UpdateAllUI(true);
}

// Draws of one equipment kind, each owned at level 1; the equipped one stays
// equipped (a demoted record would leave the hero holding a weapon it does
// not wear). The counter record counts every draw.
void DrawEquipment(SLOTITEM* (ZQArrayManager::*draw)(int) const, int counterId, const char* what) {
    // The table manager supplies the drawn records and the inventory the counter, so both must
    // exist before anything is changed.
    auto* tables = ZQArrayManager::Instance();
    auto* inven = ZQInvenManager::Instance();
    if (!tables || !inven) return;
    SLOTITEM* counter = inven->GetItem(counterId);
    int missed = 0;
    for (int i = 0; i < kDraws; ++i) {
        // Calls whichever gacha method the handler passed in, which lets weapons and accessories
        // share this loop.
        if (SLOTITEM* rec = (tables->*draw)(kDrawLevel)) {
            rec->NCount(rec->NCount() + 1);
            rec->NLevel(1);
            // 2 marks an equipped record and is kept; every other value becomes 1, so 0 turns into
            // 1.
            if (rec->NUsed() != 2) rec->NUsed(1);
        } else {
            ++missed;
        }
        // Counts failed draws as well: with 3 misses in 1000 draws the counter rises by 1000 and
        // the drawn records by 997 in total.
        if (counter) counter->NCount(counter->NCount() + 1);
    }
    // One warning with the total, so that a bad table does not log up to 1000 lines.
    if (missed)
        engine::Log::Warning(std::string("ChitDlg: ") + std::to_string(missed) + " " + what + " draws found no record");
    Refresh();
}

}  // namespace

// The amount is read at the press, so changing lvalue affects the next grant. At the default, two
// presses ask for 2e9 in total.
void ChitDlg::OnGold() { Grant(COIN::GOLD, lvalue); }
void ChitDlg::OnExp() { Grant(COIN::EXP, lvalue); }
void ChitDlg::OnEmerald() { Grant(COIN::EMERALD, lvalue); }
void ChitDlg::OnQube() { Grant(COIN::CUBE, lvalue); }
void ChitDlg::OnDice() { Grant(COIN::DICE, lvalue); }
void ChitDlg::OnWind() { Grant(COIN::WIND, lvalue); }
void ChitDlg::OnWater() { Grant(COIN::WATER, lvalue); }
void ChitDlg::OnLand() { Grant(COIN::LAND, lvalue); }
void ChitDlg::OnFire() { Grant(COIN::FIRE, lvalue); }
void ChitDlg::OnTicket() { Grant(COIN::TICKET, lvalue); }

void ChitDlg::OnWeapon() { DrawEquipment(&ZQArrayManager::GetWeaponGacha, kWeaponRate, "weapon"); }

void ChitDlg::OnAcessary() { DrawEquipment(&ZQArrayManager::GetAccessoryGacha, kAccessoryRate, "accessory"); }

void ChitDlg::OnRelice() {
    auto* inven = ZQInvenManager::Instance();
    // An empty list has no valid index to draw, so it must be turned away before the loop.
    if (!inven || inven->Relics.empty()) return;
    for (int i = 0; i < 10; ++i) {
        // The result indexes Relics unchecked, so this relies on RandomRange leaving out its upper
        // bound.
        const int n = engine::Device::RandomRange(0, static_cast<int>(inven->Relics.size()));
        // A null slot uses up its draw, so fewer than ten relics may be added.
        if (auto& rec = inven->Relics[static_cast<std::size_t>(n)]) rec->NCount(rec->NCount() + 1);
    }
    Refresh();
}

void ChitDlg::OnSkill() {
    auto* tables = ZQArrayManager::Instance();
    if (!tables) return;
    for (int i = 0; i < 10; ++i)
        if (SLOTITEM* rec = tables->GetSkillGacha()) rec->NCount(rec->NCount() + 1);
    Refresh();
}

void ChitDlg::OnFriend() {
    auto* inven = ZQInvenManager::Instance();
    auto* hero = ZQHeroManager::Instance();
    if (!inven) return;
    // Looks at the first four slots only. An empty slot still takes its place: with one of the
    // four null, three friends are given.
    for (std::size_t i = 0; i < inven->Friend.size() && i < 4; ++i) {
        if (!inven->Friend[i]) continue;
        inven->Friend[i]->NUsed(1);
        if (hero) hero->SetFriend(inven->Friend[i]->NItem());
    }
}

void ChitDlg::OnAllSkill() {
    auto* inven = ZQInvenManager::Instance();
    if (!inven) return;
    for (auto& rec : inven->Skill) {
        if (!rec) continue;
        // Sets every skill to 2, the value DrawEquipment treats as equipped, whatever it was
        // before.
        rec->NUsed(2);
        rec->NCount(rec->NCount() + 1);
    }
}

void ChitDlg::BuildView(engine::GameObject& root) {
    ViewBuilder<ChitDlg> v(root);
    auto view = v.Image("View").Visible();
    view.Label("Title", "치트");
    // Each op must match a registered method name. OnExit is not declared by ChitDlg, so it has to
    // resolve through the base class.
    const struct {
        const char* name;
        const char* label;
        const char* op;
    } buttons[] = {
        {"GoldBtn", "골드", "OnGold"},
        {"ExpBtn", "경험치", "OnExp"},
        {"EmeraldBtn", "에메랄드", "OnEmerald"},
        {"QubeBtn", "큐브", "OnQube"},
        {"DiceBtn", "주사위", "OnDice"},
        {"WindBtn", "바람", "OnWind"},
        {"WaterBtn", "물", "OnWater"},
        {"LandBtn", "땅", "OnLand"},
        {"FireBtn", "불", "OnFire"},
        {"TicketBtn", "티켓", "OnTicket"},
        {"WeaponBtn", "무기", "OnWeapon"},
        {"AcessaryBtn", "엑세사리", "OnAcessary"},
        {"ReliceBtn", "유물", "OnRelice"},
        {"SkillBtn", "스킬", "OnSkill"},
        {"FriendBtn", "동료", "OnFriend"},
        {"AllSkillBtn", "모든 스킬", "OnAllSkill"},
        {"CloseBtn", "닫기", "OnExit"},
    };
    for (const auto& b : buttons) view.Button(b.name, b.label).Click(b.op);
}

void Sample_DialogBox::BuildView(engine::GameObject& root) {
    ViewBuilder<Sample_DialogBox> v(root);
    v.Node("View").Visible();
}

ENGINE_METHODS(ChitDlg, ENGINE_METHOD(ChitDlg, OnGold), ENGINE_METHOD(ChitDlg, OnExp),
               ENGINE_METHOD(ChitDlg, OnEmerald), ENGINE_METHOD(ChitDlg, OnQube), ENGINE_METHOD(ChitDlg, OnDice),
               ENGINE_METHOD(ChitDlg, OnWind), ENGINE_METHOD(ChitDlg, OnWater), ENGINE_METHOD(ChitDlg, OnLand),
               ENGINE_METHOD(ChitDlg, OnFire), ENGINE_METHOD(ChitDlg, OnTicket), ENGINE_METHOD(ChitDlg, OnWeapon),
               ENGINE_METHOD(ChitDlg, OnAcessary), ENGINE_METHOD(ChitDlg, OnRelice), ENGINE_METHOD(ChitDlg, OnSkill),
               ENGINE_METHOD(ChitDlg, OnFriend), ENGINE_METHOD(ChitDlg, OnAllSkill))
ENGINE_NO_METHODS(Sample_DialogBox)
