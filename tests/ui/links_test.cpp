// Object links and switches: what a link shows and hides while it is
// enabled and puts back when it is disabled, the mirrored target, and the
// timed removal and switch-off.
#include <gtest/gtest.h>

#include <string>

#include "battle/ZQHero.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameFixture.h"
#include "tests/ui/WindowProbes.h"
#include "ui/ActiveObject.h"
#include "ui/ZQDestroy.h"
#include "ui/ZQDisbale.h"
#include "ui/ZQObjectLink.h"

using namespace engine;
using wintest::MakeWith;
using wintest::ProbeWindow;

namespace {

using Link = ZQObjectLink;

// Fixture for the link tests. MakeLink puts the link under holder, so a test can disable it either
// through its own object or by switching the holder off. Step counts rest on a frame of 1/30 s: 3
// steps make the link's 0.1 s and 60 steps make 2 s.
class Links : public zqtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        canvas = CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
        Runtime::Step();
    }
    GameObject* Obj(const std::string& name, bool on) {
        GameObject* g = CreateUIObject(name, canvas);
        g->SetActive(on);
        return g;
    }
    static Handle<GameObject> H(GameObject* g) { return Handle<GameObject>(g); }
    // A link on an inactive holder, configured, then switched on.
    Link* MakeLink(const std::function<void(Link&)>& setup) {
        // The holder starts inactive so that enabling happens at one known point, after setup has
        // filled the link's lists.
        holder = Obj("Holder", false);
        Link* l = MakeWith<Link>(holder, "Link", [&](GameObject&, Link& k) { setup(k); });
        // The link's immediate half runs inside this call, so callers can check it without a step.
        holder->SetActive(true);
        return l;
    }

    GameObject* canvas = nullptr;
    // Null until MakeLink runs; each further call replaces it.
    GameObject* holder = nullptr;
};

}  // namespace

TEST_F(Links, ShownAndHiddenAtOnceAndPutBackOnDisable) {
    GameObject* link = Obj("Shown", false);
    GameObject* dis = Obj("Hidden", true);
    Link* l = MakeLink([&](Link& k) {
        // The empty handles, last in one list and first in the other, show that an unset entry is
        // skipped and the entry after it is still handled.
        k.m_gLink = {H(link), {}};
        k.m_gDisLink = {{}, H(dis)};
    });
    EXPECT_TRUE(link->activeSelf());
    EXPECT_FALSE(dis->activeSelf());
    l->gameObject()->SetActive(false);
    EXPECT_FALSE(link->activeSelf());
    EXPECT_TRUE(dis->activeSelf());
    EXPECT_FALSE(l->m_nFlag) << "disabled before the timed half: nothing recorded";
}

TEST_F(Links, AfterATenthOfASecondWindowsOpenAndCloseAndObjectsSwitch) {
    ProbeWindow* win = wintest::MakeWindow(canvas, "Probe");
    ProbeWindow* shut = wintest::MakeWindow(canvas, "Shut");
    // Opened beforehand so that the closing by the link can be observed.
    shut->Open();
    GameObject* on = Obj("On", false);
    GameObject* off = Obj("Off", true);
    MakeLink([&](Link& k) {
        // Windows and plain objects share one list; the link opens or closes the former and
        // switches the latter.
        k.m_gActive = {H(win->gameObject()), H(on), {}};
        k.m_gDactive = {H(shut->gameObject()), H(off)};
    });
    // Two frames are about 0.067 s, still short of the delay.
    Runtime::Step(2);
    EXPECT_FALSE(win->IsShow());
    EXPECT_FALSE(on->activeSelf());
    Runtime::Step(1);  // 0.1 s
    EXPECT_TRUE(win->IsShow()) << "a window opens through Open";
    EXPECT_TRUE(win->transform().Find("View0")->gameObject()->activeSelf());
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(shut->IsShow());
    EXPECT_FALSE(off->activeSelf());
    holder->SetActive(false);  // these are not put back
    EXPECT_TRUE(win->IsShow());
    EXPECT_TRUE(on->activeSelf());
}

TEST_F(Links, TogglesComeBackAsTheyWereRecorded) {
    GameObject* showing = Obj("Showing", true);
    GameObject* hidden = Obj("Hidden", false);
    GameObject* under = Obj("UnderHidden", true);  // on, but its parent is off
    under->transform().SetParent(&hidden->transform(), false);
    ProbeWindow* win = wintest::MakeWindow(canvas, "Probe");
    win->Open();
    GameObject* extra = Obj("Extra", false);
    Link* l = MakeLink([&](Link& k) {
        // The empty handle in the middle holds its place, so the recorded flags keep the same
        // indexes as this list.
        k.m_gDactiveToggle = {H(showing), H(hidden), {}, H(win->gameObject()), H(under)};
        k.m_gActiveToggle = {H(extra)};
    });
    Runtime::Step(3);
    ASSERT_TRUE(l->m_nFlag);
    // One flag per m_gDactiveToggle entry: TRUE for what was showing when the timed half ran
    // (entries 0 and 3), NONE for the one that was off, the empty one and the one under a hidden
    // parent.
    EXPECT_EQ(*l->m_nFlag, (std::vector<Link::TYPE>{Link::TYPE::TRUE, Link::TYPE::NONE, Link::TYPE::NONE,
                                                    Link::TYPE::TRUE, Link::TYPE::NONE}));
    EXPECT_FALSE(showing->activeSelf());
    EXPECT_FALSE(win->IsShow());
    EXPECT_TRUE(under->activeSelf()) << "not showing on screen: left alone";
    EXPECT_TRUE(extra->activeSelf());

    // Switched on by hand after the record was made. Its flag is NONE, so disabling must neither
    // show nor hide it.
    hidden->SetActive(true);
    holder->SetActive(false);
    EXPECT_TRUE(showing->activeSelf());
    EXPECT_TRUE(win->IsShow()) << "its window opened again";
    EXPECT_TRUE(hidden->activeSelf()) << "a hidden entry is not touched";
    // Unlike m_gActive, the entries of m_gActiveToggle are switched off again on disable.
    EXPECT_FALSE(extra->activeSelf());

    // enabled again and disabled before the timed half: the last record holds
    showing->SetActive(false);
    holder->SetActive(true);
    Runtime::Step(1);
    holder->SetActive(false);
    EXPECT_TRUE(showing->activeSelf());
    EXPECT_EQ((*l->m_nFlag)[0], Link::TYPE::TRUE);

    // the scene may run the timed half again by name
    holder->SetActive(true);
    Runtime::Step(3);
    // The timed half has just hidden it; showing it again makes a second run visible.
    showing->SetActive(true);
    l->gameObject()->SendMessage("Run");
    Runtime::Step(3);
    EXPECT_FALSE(showing->activeSelf());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(Links, ActiveObjectMirrorsItsActivation) {
    GameObject* target = Obj("Target", false);
    // The target is set before the mirror is enabled, so it is switched on without a step.
    auto* mirror = MakeWith<ActiveObject>(canvas, "Mirror", [&](GameObject&, ActiveObject& a) { a.m_gTarget = H(target); });
    EXPECT_TRUE(target->activeSelf());
    mirror->gameObject()->SetActive(false);
    EXPECT_FALSE(target->activeSelf());

    // a target named only is found at start, after the first enabling
    GameObject::Create("Kim")->AddComponent<ZQHero>();
    GameObject* hero = ZQHero::Instance()->gameObject();
    hero->SetActive(false);
    // The hero's object is named "Kim", so "Hero" is resolved as a global name, not as an object
    // name.
    auto* named = MakeWith<ActiveObject>(canvas, "Named", [](GameObject&, ActiveObject& a) { a.GlobalValue = "Hero"; });
    EXPECT_FALSE(hero->activeSelf());
    Runtime::Step();
    EXPECT_EQ(named->m_gTarget.Get(), hero);
    // The first enabling had no target to switch, so a fresh off and on is needed to see the
    // mirroring.
    named->gameObject()->SetActive(false);
    named->gameObject()->SetActive(true);
    EXPECT_TRUE(hero->activeSelf());

    auto* none = MakeWith<ActiveObject>(canvas, "None", [](GameObject&, ActiveObject& a) { a.GlobalValue = "Nobody"; });
    Runtime::Step();
    // Disabling with an unresolved target must pass quietly; the unknown name shows up in the log.
    none->gameObject()->SetActive(false);
    EXPECT_FALSE(none->m_gTarget);
    EXPECT_TRUE(Log::Contains("Nobody"));
}

TEST_F(Links, TimedRemovalAndSwitchOff) {
    auto* gone = MakeWith<ZQDestroy>(canvas, "Gone");
    // The handle turns false once the object is removed, whereas the component pointer must not be
    // used after that.
    Handle<GameObject> goneObj(gone->gameObject());
    Runtime::Step(59);
    EXPECT_TRUE(goneObj);
    Runtime::Step(1);
    EXPECT_FALSE(goneObj) << "removed at 2 s";

    auto* off = MakeWith<ZQDisbale>(canvas, "Off");
    GameObject* g = off->gameObject();
    Runtime::Step(59);
    EXPECT_TRUE(g->activeSelf());
    Runtime::Step(1);
    EXPECT_FALSE(g->activeSelf()) << "off at 2 s";

    // switched off by hand at 1 s and on again at 1.5 s: off at 3.5 s, not 2 s
    g->SetActive(true);
    Runtime::Step(30);
    g->SetActive(false);
    Runtime::Step(15);
    g->SetActive(true);
    Runtime::Step(59);
    EXPECT_TRUE(g->activeSelf()) << "the first enabling's switch-off was cancelled";
    Runtime::Step(1);
    EXPECT_FALSE(g->activeSelf());

    // scaled time
    Time::timeScale(2);
    Runtime::Step();
    g->SetActive(true);
    Runtime::Step(29);
    EXPECT_TRUE(g->activeSelf());
    Runtime::Step(1);
    EXPECT_FALSE(g->activeSelf());
}
