/*
 * Collects two records of a run: the class names of windows, pushed in through a callback on
 * BaseUI as they open, and the milestones on the way to the game page, polled by Observe. Reach
 * latches each milestone so that it is noted once. Windows and Road turn the records into one line
 * each.
 */
#include "app/zqgame/RoadWatch.h"

#include <map>

#include "battle/GamePlay.h"
#include "data/ZQArrayManager.h"
#include "data/ZQGlobal.h"
#include "data/ZQHeroManager.h"
#include "data/ZQLocalization.h"
#include "data/ZQPlayerPrefs.h"
#include "engine/Runtime.h"
#include "net/Title.h"
#include "net/TopRankingUI.h"
#include "screens/account/ChangeLoginDlg.h"
#include "ui/BaseUI.h"

namespace app {

namespace {

std::string Join(const std::vector<std::string>& parts, const char* none) {
    if (parts.empty()) return none;
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : " -> ") + p;
    return out;
}

std::string LanguageName(int n) {
    static const char* names[] = {"Korean", "English", "Chinese", "Japanese", "Indonesian"};
    return n >= 0 && n < 5 ? names[n] : "number " + std::to_string(n);
}

template <class W>
bool Shown() {
    const W* w = W::Instance();
    return w && w->IsShow();
}

}  // namespace

// The flag stays set, so a step that later stops being true is neither removed nor added again,
// and its text keeps the values of the first frame it held.
void RoadWatch::Reach(bool& flag, bool now, const std::string& step) {
    if (flag || !now) return;
    flag = true;
    road_.push_back(step);
}

RoadWatch::RoadWatch() {
    // The callback is one shared slot that holds this object's address, so just one watch may live
    // at a time and the destructor must clear the slot.
    BaseUI::OnWindowShown = [this](BaseUI& w) { windows_.push_back(w.TypeName()); };
}

RoadWatch::~RoadWatch() { BaseUI::OnWindowShown = nullptr; }

void RoadWatch::Observe() {
    Reach(title_, Shown<Title>(), "title");
    const ZQArrayManager* tables = ZQArrayManager::Instance();
    Reach(sheets_, tables && tables->m_Initflag, "sheet update");
    const ZQLocalization* lang = ZQLocalization::Instance();
    Reach(language_, ZQGlobal::g_bGameStart && lang, "language " + LanguageName(lang ? lang->m_nSelect : 0));
    Reach(signIn_, Shown<ChangeLoginDlg>(), "guest sign-in");
    const ZQHeroManager* profile = ZQHeroManager::Instance();
    const bool loaded = profile && profile->m_bLoaded;
    // Shares its flag with the guest sign-in above: whichever comes first is noted, so a login
    // after the dialog does not also count as a saved identity.
    Reach(signIn_, loaded, "saved identity");
    Reach(login_, loaded, "login (account " + std::to_string(profile ? profile->ID : 0) + ")");
    const ZQPlayerPrefs* prefs = ZQPlayerPrefs::Instance();
    const std::size_t keys = prefs ? prefs->m_PlayerPrefs.size() : 0;
    Reach(settings_, prefs && prefs->m_bReceived,
          "server-kept settings (" + std::to_string(keys) + (keys == 1 ? " key)" : " keys)"));
    Reach(ranking_, Shown<TopRankingUI>(), "ranking page");
    Reach(game_, Shown<GamePlay>(), "game page");
}

std::string RoadWatch::Windows() const {
    // in the order they first opened; a window opened again and again (the
    // death box, a list) shows its count instead of filling the line
    std::vector<std::string> order;
    std::map<std::string, int> times;
    for (const auto& w : windows_)
        if (times[w]++ == 0) order.push_back(w);
    // Windows opened as A, B, A give "A x2 -> B". The count is looked up before the suffix changes
    // the name.
    for (auto& w : order)
        if (times[w] > 1) w += " x" + std::to_string(times[w]);
    return Join(order, "none");
}

std::string RoadWatch::Road() const { return Join(road_, "not started"); }

}  // namespace app
