/*
 * Plays a list of script steps against the running game, between frames, and holds the built-in
 * script text. BeforeFrame first finishes a hold in progress, then runs steps from next_ on until
 * one is not ready, a hold begins or a loop starts another round. StepReady decides whether the
 * current step may pass and Act carries it out, while the loop steps are handled in BeforeFrame
 * itself. Wait and until share waitUntil_, where a negative value means that no deadline is set.
 */
#include "app/zqgame/InputScript.h"

#include <string>

#include "engine/DebugButtons.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Controls.h"
#include "engine/ui/TestInput.h"
#include "lib/ZQWhole.h"

namespace app {

namespace {

// The first of the names "A|B" that is shown.
engine::GameObject* FindShown(const std::string& names) {
    // Tries the names from left to right, so with several shown the earliest in the text wins. For
    // "GuestBtn|PlayBtn" the bar is at 8: the first name is characters 0 to 7 and the next search
    // starts at 9.
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = names.find('|', from);
        const std::string name = names.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        if (!name.empty())
            if (auto* g = engine::TestInput::FindShown(name)) return g;
        if (bar == std::string::npos) return nullptr;
        from = bar + 1;
    }
}

}  // namespace

// Asked again on later calls until it says yes, so it must not act on the game. A wait or until
// that passes has to put the deadline back to -1, or the next one would inherit it.
bool ScriptRunner::StepReady(ScriptStep& s) {
    double now = engine::Time::timeAsDouble();
    switch (s.kind) {
        case ScriptStep::Wait:
            // The deadline is set on the first call only: a wait of 25 first seen at 10.0 s sets
            // 35.0, and later calls compare with that. A wait of 0 passes at once.
            if (waitUntil_ < 0) waitUntil_ = now + s.value;
            // The small tolerance lets a clock that adds up to a hair under the deadline pass now
            // instead of one frame later.
            if (now + 1e-9 < waitUntil_) return false;
            waitUntil_ = -1;
            return true;
        case ScriptStep::Frame: return engine::Time::frameCount() >= ZQWhole::ToLong(s.value);
        case ScriptStep::Until:
            if (waitUntil_ < 0) waitUntil_ = now + s.value;
            // Looked up before the time is checked, so an object that shows on the very frame of
            // the deadline still counts, and an until of 0 seconds gets one look.
            if (FindShown(s.name)) {
                waitUntil_ = -1;
                return true;
            }
            // Running out of time is a warning, not a stop: the script goes on with the next step,
            // so the steps after an until must cope with the object's absence.
            if (now >= waitUntil_) {
                engine::Log::Warning("input script line " + std::to_string(s.line) + ": '" + s.name +
                                     "' was not shown in time");
                waitUntil_ = -1;
                return true;
            }
            return false;
        default: return true;
    }
}

namespace {

void Warn(const ScriptStep& s, const std::string& what) {
    engine::Log::Warning("input script line " + std::to_string(s.line) + ": " + what);
}

// The control on the named object, or the first one under it.
template <class C>
C* ShownControl(const ScriptStep& s, const char* kind) {
    engine::GameObject* g = engine::TestInput::FindShown(s.name);
    if (!g) {
        Warn(s, "no shown object '" + s.name + "' to " + (s.kind == ScriptStep::Type ? "type into" : "set"));
        return nullptr;
    }
    // The object's own control goes first, so a name may point at the control itself or at a
    // parent that wraps it. Null means a warning has been logged, and the caller just skips its
    // action.
    C* c = g->GetComponent<C>();
    if (!c) c = g->GetComponentInChildren<C>();
    if (!c) Warn(s, "'" + s.name + "' has no " + kind);
    return c;
}

}  // namespace

// Runs a step once. A missing target does not stop the script: it is passed over in silence or
// logged, depending on the step. actions_ counts the steps that found their target, and gui and
// escape steps whatever comes of them; pause, resume and quit leave it alone.
void ScriptRunner::Act(const ScriptStep& s) {
    switch (s.kind) {
        case ScriptStep::Press:
        case ScriptStep::PressIfShown:
            if (auto* g = engine::TestInput::FindShown(s.name)) {
                ++actions_;
                engine::TestInput::Click(g);
            } else if (s.kind == ScriptStep::Press) {
                Warn(s, "no shown object '" + s.name + "' to press");
            }
            break;
        case ScriptStep::Hold:
            if (auto* g = engine::TestInput::FindShown(s.name)) {
                ++actions_;
                engine::TestInput::Press(g);
                // Kept as a handle and not a bare pointer: the object may be gone by the time of
                // release, so both places that release test what Get() gives back.
                held_ = engine::Handle<engine::GameObject>(g);
                holding_ = true;
                releaseAt_ = engine::Time::timeAsDouble() + s.value;
            }
            break;
        case ScriptStep::Type:
            if (auto* field = ShownControl<engine::InputField>(s, "input field")) {
                ++actions_;
                field->ActivateInputField();
                field->text(s.text);
                field->DeactivateInputField();
            }
            break;
        case ScriptStep::SlideIfShown:
            // This break leaves the switch, so a slider that is not shown is passed over in
            // silence. Once the object is shown the step is an ordinary slide, and a missing
            // slider control is logged as usual.
            if (!engine::TestInput::FindShown(s.name)) break;
            [[fallthrough]];
        case ScriptStep::Slide:
            if (auto* slider = ShownControl<engine::Slider>(s, "slider")) {
                ++actions_;
                slider->value(static_cast<float>(s.value));
            }
            break;
        case ScriptStep::Choose:
            if (auto* list = ShownControl<engine::Dropdown>(s, "drop-down")) {
                const auto options = list->options().size();
                // Compared as doubles, before the cast to int. Options count from 0, so with 3 of
                // them 2 is the last allowed and 3 is refused; an empty list refuses even 0.
                if (s.value >= static_cast<double>(options)) {
                    Warn(s, "'" + s.name + "' has " + std::to_string(options) + " options, no option " +
                                std::to_string(static_cast<int>(s.value)));
                    break;
                }
                ++actions_;
                list->value(static_cast<int>(s.value));
            }
            break;
        case ScriptStep::Gui:
            ++actions_;
            engine::DebugButtons::PressLabel(s.text);
            break;
        case ScriptStep::Escape:
            ++actions_;
            engine::Input::PressKey(engine::KeyCode::Escape);
            break;
        case ScriptStep::Pause: engine::Runtime::SetPaused(true); break;
        case ScriptStep::Resume: engine::Runtime::SetPaused(false); break;
        case ScriptStep::Quit: engine::Application::Quit(); break;
        default: break;
    }
}

// Ends a press that is still open, but only on an object that exists and is active. BeforeFrame
// clears holding_ when it ends a hold, so a finished one is not released a second time here.
ScriptRunner::~ScriptRunner() {
    if (holding_)
        if (auto* g = held_.Get(); g && g->activeInHierarchy()) engine::TestInput::Release(g);
}

// Goes through as many steps as it can in one call. Presses in a row all land before the same
// frame, so an object that appears only in a later frame is missed by the next press unless a wait
// or until stands between.
void ScriptRunner::BeforeFrame() {
    if (holding_) {
        // While a hold lasts no further step is looked at. A hold of 2 begun at 50.0 s is let go
        // on the first call at 52.0 or later, and that call goes on with the steps after it.
        if (engine::Time::timeAsDouble() + 1e-9 < releaseAt_) return;
        holding_ = false;
        if (auto* g = held_.Get()) engine::TestInput::Release(g);
        held_ = {};
    }
    while (next_ < steps_.size()) {
        ScriptStep& s = steps_[next_];
        if (!StepReady(s)) return;
        if (s.kind == ScriptStep::Repeat) {
            // A count under 1 skips the body: jump is the index of the end step, so the script
            // goes on just behind it.
            if (s.value < 1) {
                next_ = s.jump + 1;
                continue;
            }
            // The count sits at the index of the end step, so nested loops keep separate counts.
            // It is filled whenever the repeat step is reached, which gives an inner loop its full
            // rounds again in each outer round.
            left_[s.jump] = ZQWhole::ToLong(s.value);
            ++next_;
            continue;
        }
        if (s.kind == ScriptStep::End) {
            // Counts down after the body has run: with repeat 3 the value goes from 3 to 2, 1 and
            // 0, so the script jumps back twice and the body runs three times. The jump lands one
            // past the repeat step, since the repeat itself would fill the count again and the
            // loop would not end.
            if (--left_[next_] > 0) {
                // the next round starts with the next frame, so a round
                // without waits can never hold a frame for ever
                next_ = s.jump + 1;
                return;
            }
            ++next_;
            continue;
        }
        // Moved on before acting, so a hold is already used up when the call returns below and is
        // not pressed again after its release.
        ++next_;
        Act(s);
        if (holding_) return;
    }
}

// The pieces are joined by the compiler into one text with static lifetime, so the caller must not
// free it. Each piece has to end in its own line break, or the next would run on in the same
// script line. The # lines are part of the text too.
const char* DefaultScript() {
    // The fixed waits of one outer round add up to 247.5 s: 100 hunting, 12 in the tutorial, 4
    // summoning, 4 for buffs, 30 around the companion fight, 60 for the cave, 6 for mail, rankings
    // and name, 1.5 for skills and 30 for the boss. The holds add up to 4 s, and the two until
    // steps inside the round up to 72 s more. With 100000 rounds that is over 2.4e7 s, past the
    // longest run of 1e7, so the loop does not run out before the run does.
    return "# a new player's road: on the title, sign in as a guest (a saved\n"
           "# identity logs in without the dialog); on the ranking page, play;\n"
           "# then the game page runs\n"
           "until GuestBtn|PlayBtn 60\n"
           "press-if-shown GuestBtn\n"
           "until PlayBtn 60\n"
           "press PlayBtn\n"
           "# rounds of play for as long as the run lasts (a round is about\n"
           "# 250 s, so every hour has its boss challenges)\n"
           "repeat 100000\n"
           "  # hunt a while; a press every 25 s keeps the power-saving\n"
           "  # screen away, and one that came all the same (the level-up\n"
           "  # button is not always there) is slid open, as a player would\n"
           "  repeat 4\n"
           "    wait 25\n"
           "    slide-if-shown PowerSavingDlg/View/Slider 1\n"
           "    press-if-shown LevelUpBtn\n"
           "  end\n"
           "  # after a lost fight the death box waits for OK\n"
           "  press-if-shown DieDlg/View/OKBtn\n"
           "  repeat 3\n"
           "    press-if-shown LevelUpBtn\n"
           "  end\n"
           "  # spend: hold the attack and health upgrades while the gold\n"
           "  # lasts, then the strength stat while the points last\n"
           "  press-if-shown InvenBtn\n"
           "  press-if-shown EnforceTab\n"
           "  hold UpBtn 2\n"
           "  hold UpBtn#2 1\n"
           "  press-if-shown StatsTab\n"
           "  hold UpBtn 1\n"
           "  # wear the strongest weapon owned: from the first weapon on, try\n"
           "  # each (one not owned is refused)\n"
           "  press-if-shown WeaponTab\n"
           "  press-if-shown UpBtn\n"
           "  repeat 25\n"
           "    press-if-shown EquipBtn\n"
           "    press-if-shown NextBtn\n"
           "  end\n"
           "  press-if-shown WeaponUpDlg/View/CloseBtn\n"
           "  # claim what the quests of each tab have\n"
           "  press-if-shown GamePlay/View/QuestBtn\n"
           "  press-if-shown TabBtn0\n"
           "  press-if-shown AllRewardBtn\n"
           "  press-if-shown TabBtn1\n"
           "  press-if-shown AllRewardBtn\n"
           "  press-if-shown TabBtn2\n"
           "  press-if-shown AllRewardBtn\n"
           "  press-if-shown QuestDlg/View/CloseBtn\n"
           "  # the tutorial: claim the quest its bar shows done, then press\n"
           "  # what its finger lifts over the dark layer (the attack upgrade,\n"
           "  # the level-up, the summons, the weapon list and its first row);\n"
           "  # the boss button it lifts is pressed below\n"
           "  repeat 3\n"
           "    press-if-shown TutoQuestDlg/BackGround/RewardBtn\n"
           "    press-if-shown TutoQuestDlg/View/Claimable/RewardBtn\n"
           "    wait 1\n"
           "    press-if-shown TutoQuestDlg/BackGround/UpBtn\n"
           "    press-if-shown TutoQuestDlg/BackGround/LevelUpBtn\n"
           "    press-if-shown TutoQuestDlg/BackGround/SummonBtn\n"
           "    wait 1\n"
           "    press-if-shown TutoQuestDlg/BackGround/Gacha11Btn\n"
           "    press-if-shown TutoQuestDlg/BackGround/InvenBtn\n"
           "    wait 1\n"
           "    press-if-shown TutoQuestDlg/BackGround/WeaponTab\n"
           "    wait 1\n"
           "    press-if-shown TutoQuestDlg/BackGround/UpBtn\n"
           "    press-if-shown EquipBtn\n"
           "    press-if-shown WeaponUpDlg/View/CloseBtn\n"
           "    press-if-shown GachaDlg/View/ShowUI/SkipBtn\n"
           "    press-if-shown ResultViewDlg/View/ExitBtn\n"
           "  end\n"
           "  # summon weapons with the gems the quests and rewards paid,\n"
           "  # eleven at a time, the reveal skipped\n"
           "  press-if-shown SummonBtn\n"
           "  repeat 2\n"
           "    press-if-shown SummonPopup/View/Weapon/Gacha11Btn\n"
           "    wait 1\n"
           "    press-if-shown GachaDlg/View/ShowUI/SkipBtn\n"
           "    wait 1\n"
           "    press-if-shown ResultViewDlg/View/ExitBtn\n"
           "  end\n"
           "  press-if-shown GachaDlg/View/HideUI/CloseBtn\n"
           "  # time away and companions: take the offline reward and the\n"
           "  # check-in when they are up, buy an income buff with an ad (the\n"
           "  # first that is not running: a buff bought closes the window),\n"
           "  # and try the first companion promotion; a fight\n"
           "  # begun has its time before the boss challenge (a press halfway,\n"
           "  # on a button that is always there, keeps the power-saving\n"
           "  # screen away)\n"
           "  press-if-shown OffLineRewardPopup/View/OKBtn\n"
           "  press-if-shown OffLineRewardDlg/View/OKBtn\n"
           "  press-if-shown DayCheckDlg/View/RewardBtn\n"
           "  press-if-shown DayCheckDlg/View/CloseBtn\n"
           "  press-if-shown GamePlay/View/ADBuffBtn\n"
           "  press-if-shown ScrollADDlg/View/Buff0/ADBtn\n"
           "  wait 1\n"
           "  press-if-shown ScrollADDlg/View/Buff1/ADBtn\n"
           "  wait 1\n"
           "  press-if-shown ScrollADDlg/View/Buff2/ADBtn\n"
           "  wait 1\n"
           "  press-if-shown ScrollADDlg/View/Buff3/ADBtn\n"
           "  wait 1\n"
           "  press-if-shown ScrollADDlg/View/CloseBtn\n"
           "  press-if-shown InvenBtn\n"
           "  press-if-shown FriendJobTab\n"
           "  press-if-shown UpBtn\n"
           "  press-if-shown FriendJobDlg/View/FightBtn\n"
           "  press-if-shown FriendJobDlg/View/CloseBtn\n"
           "  wait 15\n"
           "  press-if-shown BattleBtn\n"
           "  wait 15\n"
           "  press-if-shown RewardPopDlg/View/CloseBtn\n"
           "  # end of time away and companions\n"
           "  # an adventure stage when a ticket is there: the dungeon menu shows\n"
           "  # the highest open area; a refused entry leaves its window up, an\n"
           "  # entered one runs until its result or the death box\n"
           "  press-if-shown DungeonBtn\n"
           "  press-if-shown AdventureSubDlg/View/EnterBtn\n"
           "  until DungionRewardDlg/View/OKBtn|DieDlg/View/OKBtn|AdventureSubDlg/View/EnterBtn 70\n"
           "  press-if-shown DungionRewardDlg/View/OKBtn\n"
           "  press-if-shown DieDlg/View/OKBtn\n"
           "  # the training cave's first area while the day's entries last:\n"
           "  # past them the entry is refused and the window closed, so the\n"
           "  # cave runs on the first rounds of each day; the minute after\n"
           "  # lets a cave run end before the boss button would drop it (the\n"
           "  # battle tab every 20 s keeps the power-saving screen away, and\n"
           "  # a screen that came is slid open; a hero who fell before gets\n"
           "  # the death box at the start)\n"
           "  press-if-shown DungeonBtn\n"
           "  press-if-shown Dungion1Btn\n"
           "  until AreaSlot 2\n"
           "  press-if-shown AreaSlot#1/Btn\n"
           "  press-if-shown Dungion1Dlg/View/StartBtn\n"
           "  press-if-shown Dungion1Dlg/View/CloseBtn\n"
           "  repeat 3\n"
           "    wait 20\n"
           "    press-if-shown DieDlg/View/OKBtn\n"
           "    press-if-shown BattleBtn\n"
           "    slide-if-shown PowerSavingDlg/View/Slider 1\n"
           "  end\n"
           "  # end of the training cave\n"
           "  # claim the mail, look at the rankings and the best player's\n"
           "  # profile; a player without a name yet takes one (later the\n"
           "  # paid button shows instead and the dialog just closes)\n"
           "  slide-if-shown PowerSavingDlg/View/Slider 1\n"
           "  press-if-shown GamePlay/View/MailBtn\n"
           "  wait 1\n"
           "  press-if-shown MailDlg/View/AllRewardBtn\n"
           "  wait 2\n"
           "  press-if-shown MailDlg/View/CloseBtn\n"
           "  press-if-shown GamePlay/View/RankingBtn\n"
           "  wait 1\n"
           "  press-if-shown RankSlot#1/InfoBtn\n"
           "  wait 1\n"
           "  press-if-shown UserInfoDlg/View/CloseBtn\n"
           "  press-if-shown RankingDlg/View/CloseBtn\n"
           "  press-if-shown GamePlay/View/OptionBtn\n"
           "  press-if-shown OptionDlg/View/NameBtn\n"
           "  type LoginDlg/View/Input 용사1\n"
           "  press-if-shown LoginDlg/View/OKBtn\n"
           "  wait 1\n"
           "  press-if-shown LoginDlg/View/CloseBtn\n"
           "  press-if-shown OptionDlg/View/CloseBtn\n"
           "  # end of mail, rankings and nickname\n"
           "  # skills: tap the loadout's first slot (placing starts a\n"
           "  # cooldown, so the skill placed a round before casts), take a\n"
           "  # card of the acquisition table, learn the skill it makes\n"
           "  # learnable and place the first skill into that slot\n"
           "  slide-if-shown PowerSavingDlg/View/Slider 1\n"
           "  press-if-shown SlotBtn\n"
           "  press-if-shown SkillBtn\n"
           "  press-if-shown CardAddBtn\n"
           "  wait 0.5\n"
           "  press-if-shown TakeBtn\n"
           "  press-if-shown SkillCardAddDlg/View/CloseBtn\n"
           "  press-if-shown SkillLearnBtn\n"
           "  wait 0.5\n"
           "  press-if-shown LearnBtn\n"
           "  press-if-shown SkillCardLearnDlg/View/CloseBtn\n"
           "  wait 0.5\n"
           "  press-if-shown SkillEquipBtn\n"
           "  press-if-shown SlotBtn\n"
           "  press-if-shown BattleBtn\n"
           "  # then challenge the boss of the stage\n"
           "  slide-if-shown PowerSavingDlg/View/Slider 1\n"
           "  press-if-shown BossBtn\n"
           "  wait 30\n"
           "  press-if-shown DieDlg/View/OKBtn\n"
           "end\n";
}

}  // namespace app
