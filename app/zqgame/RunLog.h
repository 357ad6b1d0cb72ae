#pragma once
// The play account of a headless run: one line per finished stage run, as
// the game page reports it, and the totals at the end.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Object.h"

class GamePlay;

namespace app {

// The balances a run line tells the change of.
struct Balances {
    double gold = 0, exp = 0, cube = 0, dice = 0;
};

// "run 12: STAGE 3 victory in 41.2 s, gold +45, exp +18, cube +1, dice +0"
std::string RunLine(int number, int kind, int stage, bool victory, float seconds, const Balances& change);
// The kind's name as the game's enumeration has it; "KIND n" outside it.
std::string KindName(int kind);

class RunLog {
public:
    // Hooks onto the game page when there is a new one; call after each frame.
    void Observe();
    int Runs() const { return runs_; }
    int Victories() const { return victories_; }
    // "runs 14, victories 12, stage reached 4, level 6"
    std::string Totals() const;
    // "gold 1234, exp 56, cube 7, dice 1, gem 0"
    std::string BalanceLine() const;

private:
    static Balances Now();
    engine::Handle<GamePlay> page_;
    Balances atStart_;
    int runs_ = 0;
    int victories_ = 0;
};

}  // namespace app
