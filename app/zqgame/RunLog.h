#pragma once
// The play account of a headless run: one line per stage run, finished or
// cut short, as the game page reports it, and the totals at the end. Each
// line tells the balance changes since the line before (the first since the
// game page came up), so the lines add up to the balances from the start.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class GamePlay;

namespace app {

// The balances a run line tells the change of.
struct Balances {
    double gold = 0, exp = 0, cube = 0, dice = 0;
};

enum class RunEnd { Victory, Defeat, Dropped };
// "run 12: STAGE 3 victory in 41.2 s, gold +45, exp +18, cube +1, dice +0";
// a run cut short is "dropped after 12.0 s"
std::string RunLine(int number, int kind, int stage, RunEnd end, double seconds, const Balances& change);
// The kind's name as the game's enumeration has it; "KIND n" outside it.
std::string KindName(int kind);

class RunLog {
public:
    // Hooks onto the game page when there is a new one; call after each frame.
    void Observe();
    // The end of the session: a run still going is printed as dropped.
    void Finish();
    int Runs() const { return runs_; }
    int Victories() const { return victories_; }
    // "runs 14 (1 dropped), victories 12, stage reached 4, level 6"
    std::string Totals() const;
    // "gold 1234, exp 56, cube 7, dice 1, gem 0, stat points 3"
    static std::string BalanceLine();
    // "공격력 강화 36, 스탯 : 힘 12, weapon 나무 검 (level 3)": the gold
    // upgrades and stats above level 0 and the weapon worn
    static std::string UpgradeLine();
    // "learned 2, loadout 불꽃 베기, taps 3": skills learned, the skills of
    // the selected loadout and the loadout taps that queued a cast
    std::string SkillLine() const;
    // The balances when the game page first showed; empty before.
    const std::string& StartLine() const { return startLine_; }
    // Whether the lines printed so far add up to the balances now.
    bool Adds() const;
    // "offline reward 600 min (gem +3000), check-ins 1, income buffs 2,
    // companion fights 1 (won 1), refused 0": what the idle rewards and the
    // companions gave this session
    std::string IdleLine() const;

private:
    static Balances Now();
    void Print(RunEnd end, int kind, int stage, double seconds);
    void TakeStart();
    engine::Handle<GamePlay> page_;
    Balances last_;     // at the last line (or the start)
    Balances start_;    // when the page came up
    Balances printed_;  // the sum of the lines
    std::string startLine_;
    // the run going on: its kind, stage and start (game time); kind -1 when none
    int kind_ = -1, stage_ = 0;
    double since_ = 0;
    int runs_ = 0;
    int victories_ = 0;
    int dropped_ = 0;
    // offline rewards seen paid: "600 min (gem +3000)"
    std::vector<std::string> offline_;
    engine::Handle<engine::Component> offlineDlg_;
    // the hero had a tapped skill waiting at the last look
    bool queued_ = false;
    int taps_ = 0;
};

// "Play_Boss_Count 3, Shop_Weapon 2": the analytics events so far by name,
// the most frequent first; "none" without any.
std::string AnalyticsLine();

}  // namespace app
