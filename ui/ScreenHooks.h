#pragma once
// What the layers under the screens ask of them. A screen sets its hook when
// it wakes; while none has (or the window that did is gone) a call runs
// nothing and returns false, and the caller goes on as it does without the
// window.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/SLOTITEM.h"
#include "data/ZQEnum.h"
#include "engine/GameObject.h"
#include "lib/ZQCallbacks.h"

template <class... A>
class ScreenHook {
public:
    // True when a window ran the step (for a query: its answer).
    bool operator()(A... a) const { return fn_ ? fn_(std::forward<A>(a)...) : false; }
    bool IsSet() const { return static_cast<bool>(fn_); }

    // The step runs on window w while it lives; f(w, args...) returns
    // nothing or the query's answer.
    template <class W, class F>
    void Set(W& w, F f) {
        engine::Handle<W> h(&w);
        fn_ = [h, f = std::move(f)](A... a) -> bool {
            W* x = h.Get();
            if (!x) return false;
            if constexpr (std::is_void_v<std::invoke_result_t<F&, W&, A...>>) {
                f(*x, std::forward<A>(a)...);
                return true;
            } else {
                return f(*x, std::forward<A>(a)...);
            }
        };
    }
    void Clear() { fn_ = nullptr; }

private:
    std::function<bool(A...)> fn_;
};

struct ScreenHooks {
    // The daily check-in (a day change, the game page opening on a new day).
    inline static ScreenHook<> OpenDayCheck;
    // The login reply's seconds away.
    inline static ScreenHook<int> ShowOffLineReward;
    // The reward popup: figure, title, subtitle, skin, gems, emeralds, gold,
    // and what runs when it closes.
    inline static ScreenHook<int, const std::string&, const std::string&, const std::string&, int, int, double,
                             CallBackFunction>
        ShowRewardPop;
    // A won adventure stage: the stage window notes the area won at once,
    // and pays it and goes on when told (a companion's popup may come first).
    inline static ScreenHook<> AdventureWon;
    inline static ScreenHook<> AdventureSuccess;
    // The death popup, and whether it still holds the next run.
    inline static ScreenHook<> OpenDie;
    inline static ScreenHook<> DieHolds;
    // The sign-in choice; the callback runs once signed in.
    inline static ScreenHook<CallBackFunction> ShowChangeLogin;
    // The nickname dialog (the callback gets the id and the name), and its close.
    inline static ScreenHook<std::function<void(const std::string& szID, const std::string& szName)>> ShowLogin;
    inline static ScreenHook<> CloseLogin;
    // The goods popup before a purchase: timed goods, currency, price text,
    // gold keys, the record, the bundle's items and counts, the limit text,
    // and the confirmation.
    inline static ScreenHook<bool, ZQEnum::COIN, const std::string&, int, const ZQStruct::SLOTITEM&,
                             const std::vector<int>&, const std::vector<int>&, const std::string&, CallBackFunction>
        ShowShopItem;
    // A player's input: the power-saving screen's idle clock starts again.
    inline static ScreenHook<> CheckClick;
    // Whether the power-saving screen covers the game page (its fight frozen).
    inline static ScreenHook<> PowerSavingShown;
    // The offer of timed auto-skill, for a player without the pass or time.
    inline static ScreenHook<> OpenAutoSkill;
    // The settings popup of the game page's menu.
    inline static ScreenHook<> OpenOption;
    // The ranking and the mailbox of the game page's menu.
    inline static ScreenHook<> OpenRanking;
    inline static ScreenHook<> OpenMail;
    // A summon of a kind (0 weapons .. 3 skill cards) and a size (1, 11, 33;
    // 0 for a rewarded ad), and the summon screen opened on a kind.
    inline static ScreenHook<int, int> Summon;
    inline static ScreenHook<int> ShowGacha;
    // The summon menu popup, the rate table on a kind, the tutorial bar.
    inline static ScreenHook<> OpenSummons;
    inline static ScreenHook<int> ShowWeaponRate;
    inline static ScreenHook<> OpenTutoQuest;
    // The shown shop tabs refresh.
    inline static ScreenHook<> RefreshShopTabs;
};
