/*
 * Watches the game page from outside and turns its runs into printed lines and summary texts.
 * Observe is called after a frame and hooks two callbacks onto a new page; they, a replaced page
 * and Finish lead to Print, which compares the balances with last_ and adds the printed changes to
 * printed_. A kind_ of 0 or more marks a run that has begun and has no line yet. Finish belongs
 * before the summary, since it may still add a dropped run. The text builders read the managers
 * and the event list at the moment of the call.
 */
#include "app/zqgame/RunLog.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>
#include <variant>
#include <vector>
#include <cstdio>

#include "battle/GamePlay.h"
#include "battle/ZQHero.h"
#include "data/ZQCoinManager.h"
#include "data/ZQEnum.h"
#include "data/ZQHeroManager.h"
#include "data/ZQInvenManager.h"
#include "engine/Analytics.h"
#include "engine/Runtime.h"
#include "screens/friend/FriendJobDlg.h"
#include "screens/idle/OffLineRewardDlg.h"

namespace app {

namespace {

// The plus flag gives gains and zero a sign too: 45 becomes "+45" and 0 becomes "+0". Infinity and
// NaN are printed as zero.
std::string Signed(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%+.0f", std::isfinite(v) ? v : 0.0);
    return buf;
}

// A balance as the lines show it: the whole number %.0f prints.
double Shown(double v) { return std::isfinite(v) ? std::nearbyint(v) : 0.0; }

std::string Whole(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f", std::isfinite(v) ? v : 0.0);
    return buf;
}

// Without a coin manager a balance reads as 0, so the lines can be built before the game has made
// one.
double Coin(ZQEnum::COIN c) {
    const auto* coins = ZQCoinManager::Instance();
    return coins ? coins->GetCoin(c) : 0;
}

}  // namespace

std::string KindName(int kind) {
    static const char* const kNames[ZQEnum::kStageTypeCount] = {"STAGE",  "BOSS",   "ADVENTURE", "GRADE",
                                                                "DUNGUN1", "FRIEND", "DUNGUN2",   "DUNGUN3"};
    // The range check comes before the table lookup because kind arrives as a plain int and may
    // lie outside the enumeration.
    if (kind >= 0 && kind < ZQEnum::kStageTypeCount) return kNames[kind];
    return "KIND " + std::to_string(kind);
}

std::string RunLine(int number, int kind, int stage, RunEnd end, double seconds, const Balances& change) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", std::isfinite(seconds) ? seconds : 0.0);
    const char* how = end == RunEnd::Victory ? " victory in " : end == RunEnd::Defeat ? " defeat in " : " dropped after ";
    return "run " + std::to_string(number) + ": " + KindName(kind) + " " + std::to_string(stage) + how + time +
           " s, gold " + Signed(change.gold) + ", exp " + Signed(change.exp) + ", cube " + Signed(change.cube) +
           ", dice " + Signed(change.dice);
}

Balances RunLog::Now() {
    using ZQEnum::COIN;
    // The values fill Balances by position, so this order must match gold, exp, cube, dice in the
    // struct.
    return {Coin(COIN::GOLD), Coin(COIN::EXP), Coin(COIN::CUBE), Coin(COIN::DICE)};
}

void RunLog::Print(RunEnd end, int kind, int stage, double seconds) {
    const Balances now = Now();
    // changes of the balances as printed: with fractions (an income buff's
    // half gold) the rounded lines still add up to the rounded balances
    auto d = [](double to, double from) { return Shown(to) - Shown(from); };
    // With gold going from 10.4 to 10.6 the line says +1, since the shown balance goes from 10 to
    // 11; the bare difference of 0.2 would print as +0.
    const Balances change{d(now.gold, last_.gold), d(now.exp, last_.exp), d(now.cube, last_.cube),
                          d(now.dice, last_.dice)};
    ++runs_;
    if (end == RunEnd::Victory) ++victories_;
    if (end == RunEnd::Dropped) ++dropped_;
    std::printf("%s\n", RunLine(runs_, kind, stage, end, seconds, change).c_str());
    std::fflush(stdout);
    // The sum is made of the rounded changes, not the raw ones, because Adds checks what a reader
    // could add up from the lines.
    printed_ = {printed_.gold + change.gold, printed_.exp + change.exp, printed_.cube + change.cube,
                printed_.dice + change.dice};
    // Kept with its fraction: rounding it again next time gives the same whole number this line
    // ended on, so no step is lost between lines.
    last_ = now;
}

void RunLog::TakeStart() {
    // A filled startLine_ marks the start as taken. Observe and OnRunBegin both call this, and
    // whichever comes first fixes the starting balances; later calls must not move them.
    if (!startLine_.empty()) return;
    start_ = last_ = Now();
    startLine_ = BalanceLine();
}

void RunLog::Observe() {
    // the offline reward's window removes itself on close: note its pay while it is there
    if (OffLineRewardDlg* away = OffLineRewardDlg::Instance(); away && away->Paid() && offlineDlg_.Get() != away) {
        // Remembering the window keeps one payment from being noted again on each frame the window
        // stays open.
        offlineDlg_ = engine::Handle<engine::Component>(away);
        const ZQText* gem = away->m_kGem.Get();
        offline_.push_back(std::to_string(away->Minites) + " min (gem +" + (gem ? gem->text() : "?") + ")");
    }
    if (const ZQHero* hero = ZQHero::Instance()) {
        const bool queued = hero->m_nNextSkill != nullptr;
        // Counts the change from nothing queued to something queued. Looks of no, yes, yes, no,
        // yes give two taps; a skill swapped for another between two looks adds none.
        if (queued && !queued_) ++taps_;
        queued_ = queued;
    }
    GamePlay* page = GamePlay::Instance();
    // the page is built with the scene; the player's balances are in once it shows
    if (page && page->IsShow()) TakeStart();
    // The same page as last time already carries the callbacks, so hooking is done once per page.
    if (!page || page == page_.Get()) return;
    // a page that replaced another (a restart) cut its run short
    if (kind_ >= 0) Print(RunEnd::Dropped, kind_, stage_, engine::Time::timeAsDouble() - since_);
    kind_ = -1;
    page_ = engine::Handle<GamePlay>(page);
    // The callback goes through a handle and tests it, so it does not rely on the raw page
    // pointer. It also captures this, which is why Finish takes the callbacks off before the log
    // goes away.
    engine::Handle<GamePlay> self = page_;
    page->OnRunBegin = [this, self] {
        const GamePlay* p = self.Get();
        if (!p) return;
        TakeStart();
        // a run begun while another went on: that one was cut short
        if (kind_ >= 0) Print(RunEnd::Dropped, kind_, stage_, engine::Time::timeAsDouble() - since_);
        // Kind, stage and start time are kept for a possible dropped line; a run that ends
        // properly brings its own figures in the record.
        kind_ = p->StageType;
        const int k = p->NStageType();
        // The page's stage type serves as an index into NowStage; a value outside the array gives
        // stage 0 instead of a read past its end.
        stage_ = k >= 0 && k < static_cast<int>(std::size(p->NowStage)) ? p->NowStage[static_cast<std::size_t>(k)] : 0;
        since_ = engine::Time::timeAsDouble();
    };
    page->OnRunEnd = [this](const GamePlay::RunRecord& r) {
        // Cleared so that the next begin, a new page or Finish does not print this run a second
        // time as dropped.
        kind_ = -1;
        Print(r.victory ? RunEnd::Victory : RunEnd::Defeat, r.kind, r.stage, r.seconds);
    };
}

void RunLog::Finish() {
    if (kind_ >= 0) Print(RunEnd::Dropped, kind_, stage_, engine::Time::timeAsDouble() - since_);
    // With no run marked as going on, a second call prints nothing more.
    kind_ = -1;
    if (GamePlay* page = page_.Get()) {
        page->OnRunBegin = nullptr;
        page->OnRunEnd = nullptr;
    }
}

bool RunLog::Adds() const {
    const Balances now = Now();
    // Exact comparison works because whole numbers add without error in a double up to 2^53. Gold
    // going 10.4, 10.6, 12.2 gives the lines +1 and +1, and 10 + 2 equals the shown 12. A balance
    // that moved after the last line makes this false.
    auto same = [](double from, double lines, double to) { return Shown(from) + lines == Shown(to); };
    return same(start_.gold, printed_.gold, now.gold) && same(start_.exp, printed_.exp, now.exp) &&
           same(start_.cube, printed_.cube, now.cube) && same(start_.dice, printed_.dice, now.dice);
}

std::string RunLog::Totals() const {
    const GamePlay* page = page_.Get();
    // Runs include the dropped ones, so defeats are runs less victories less dropped: 14 runs with
    // 12 victories and 1 dropped leave 1 defeat.
    return "runs " + std::to_string(runs_) + (dropped_ ? " (" + std::to_string(dropped_) + " dropped)" : "") +
           ", victories " + std::to_string(victories_) + ", stage reached " + Whole(Coin(ZQEnum::COIN::STAGE)) +
           " (hunting on " + std::to_string(page ? page->NowStage[0] : 0) + "), level " +
           Whole(Coin(ZQEnum::COIN::LEVEL));
}

std::string RunLog::BalanceLine() {
    using ZQEnum::COIN;
    return "gold " + Whole(Coin(COIN::GOLD)) + ", exp " + Whole(Coin(COIN::EXP)) + ", cube " +
           Whole(Coin(COIN::CUBE)) + ", dice " + Whole(Coin(COIN::DICE)) + ", gem " + Whole(Coin(COIN::GEM)) +
           ", stat points " + Whole(Coin(COIN::STATSPOINT));
}

std::string RunLog::UpgradeLine() {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven) return "none";
    std::string out;
    auto add = [&](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
    for (const auto* list : {&inven->Enforce, &inven->Stats})
        for (const auto& r : *list)
            if (r && r->ItemData() && r->NLevel() > 0) add(r->ItemData()->m_szTitle + " " + std::to_string(r->NLevel()));
    const ZQHeroManager* hero = ZQHeroManager::Instance();
    // Without a hero manager the index is -1, which the range check below treats like having no
    // weapon.
    const int worn = hero ? hero->SelectWeapon() : -1;
    if (worn >= 0 && static_cast<std::size_t>(worn) < inven->Weapon.size())
        if (const auto& w = inven->Weapon[static_cast<std::size_t>(worn)]; w && w->ItemData())
            add("weapon " + w->ItemData()->m_szTitle + " (level " + std::to_string(w->NLevel()) + ")");
    return out.empty() ? "none" : out;
}

std::string RunLog::IdleLine() const {
    int checkins = 0, buffs = 0, fights = 0, won = 0;
    for (const auto& e : engine::Analytics::Events()) {
        if (e.name == "Daily_Compensation") ++checkins;
        else if (e.name.rfind("Shop_Ad_Buff", 0) == 0) ++buffs;
        else if (e.name == "Play_Colleague_Count") {
            // the start event has no result
            const auto* result = std::get_if<std::string>(&e.value);
            // An event without a string value, or with an empty one, counts as a start. A result
            // other than the winning one adds to neither number, so a lost fight shows as started
            // and not won.
            if (!result || result->empty()) ++fights;
            else if (*result == "승") ++won;
        }
    }
    std::string away;
    for (const auto& paid : offline_) away += (away.empty() ? "" : " + ") + paid;
    return "offline reward " + (away.empty() ? std::string("none") : away) + ", check-ins " + std::to_string(checkins) +
           ", income buffs " + std::to_string(buffs) + ", companion fights " + std::to_string(fights) + " (won " +
           std::to_string(won) + "), refused " + std::to_string(FriendJobDlg::g_nRefused);
}

std::string RunLog::SkillLine() const {
    const ZQInvenManager* inven = ZQInvenManager::Instance();
    if (!inven) return "none";
    int learned = 0;
    // A skill counts as learned from a NUsed value of 2 upward; 0 and 1 do not count.
    for (const auto& r : inven->Skill)
        if (r && r->NUsed() >= 2) ++learned;
    std::string loadout;
    for (const auto& r : inven->ActiveSkill)
        if (r && r->NItem() != 0 && r->ItemData()) loadout += (loadout.empty() ? "" : " ") + r->ItemData()->m_szTitle;
    return "learned " + std::to_string(learned) + ", loadout " + (loadout.empty() ? "empty" : loadout) + ", taps " +
           std::to_string(taps_);
}

std::string AnalyticsLine() {
    std::map<std::string, int> counts;
    for (const auto& e : engine::Analytics::Events()) ++counts[e.name];
    if (counts.empty()) return "none";
    std::vector<std::pair<std::string, int>> order(counts.begin(), counts.end());
    // The map hands the names over in alphabetical order and the stable sort keeps that order
    // among equal counts: A 2, B 5, C 2 becomes "B 5, A 2, C 2".
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& [name, n] : order) out += (out.empty() ? "" : ", ") + name + " " + std::to_string(n);
    return out;
}

}  // namespace app
