// Engine semantics the game relies on: lifecycle order, routines, delayed
// calls, handles, exception containment, time scale, scenes and clones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// The record of callbacks that nearly every lifecycle test compares against. The fixture clears it
// before each test; the two counters below are not cleared, so tests set them or compare with an
// earlier reading.
std::vector<std::string> g_events;
int g_static = 0;
int g_runSteps = 0;  // survives the probes that count it

// Writes each lifecycle callback to g_events under its tag, so one list shows the order across
// several objects. The handle fields are there for the test that copies a tree and checks where
// its references point.
struct Probe : Component {
    ENGINE_COMPONENT(Probe, Component)
    std::string tag = "p";
    Handle<GameObject> link;
    Handle<Probe> peer;
    std::vector<Handle<GameObject>> links;
    int steps = 0;
    int pings = 0;
    bool throwInUpdate = false;

    void Awake() override { g_events.push_back("awake:" + tag); }
    void OnEnable() override { g_events.push_back("enable:" + tag); }
    void Start() override { g_events.push_back("start:" + tag); }
    void Update() override {
        // Thrown before the push, so a throwing probe leaves no "update:" event behind.
        if (throwInUpdate) throw std::runtime_error("boom in update");
        g_events.push_back("update:" + tag);
    }
    void OnDisable() override { g_events.push_back("disable:" + tag); }
    void OnDestroy() override { g_events.push_back("destroy:" + tag); }

    void Ping() { ++pings; }
    void Fail() { throw std::runtime_error("boom in invoke"); }
    // The first pass runs inside StartCoroutine, so steps is 1 as soon as the routine starts, then
    // grows by one per second of game time. g_runSteps counts the same passes but can still be
    // read once the component is destroyed.
    Routine IRun() {
        for (;;) {
            ++steps;
            ++g_runSteps;
            co_await WaitForSeconds(1.0f);
        }
    }
};
// Tests reach these by string, as in Invoke("Ping"), StartCoroutine("IRun") and
// SendMessage("Ping"), so a method used that way has to be listed here.
ENGINE_METHODS(Probe, ENGINE_METHOD(Probe, Ping), ENGINE_METHOD(Probe, Fail), ENGINE_METHOD(Probe, IRun))

struct Plain : Component {
    ENGINE_COMPONENT(Plain, Component)
};
// With no methods listed, this component gives SendMessage something to pass over.
ENGINE_NO_METHODS(Plain)

// Notes when its waits end and its delayed call runs.
struct Timer : Component {
    ENGINE_COMPONENT(Timer, Component)
    Routine After(float seconds, std::string tag) {
        // The tag is taken by value, so the routine's frame holds its own copy across the wait; a
        // reference to a temporary string would dangle by the time the next line runs.
        co_await WaitForSeconds(seconds);
        g_events.push_back(tag);
    }
    void Note() { g_events.push_back("invoke"); }
    // Asks the owning object for its name, so that object has to be still readable while OnDestroy
    // runs.
    void OnDestroy() override { g_events.push_back("destroy:" + gameObject()->name()); }
};
ENGINE_METHODS(Timer, ENGINE_METHOD(Timer, Note))

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before the two clears, so events or log lines written while the old state is
        // torn down cannot leak into the next test.
        Runtime::Reset();
        Log::Clear();
        g_events.clear();
    }
    void TearDown() override { Runtime::Reset(); }

    static int Count(const std::string& e) {
        int n = 0;
        for (auto& x : g_events) n += x == e;
        return n;
    }
    // Gives the position of the first match, or -1 when the event was never recorded.
    static int IndexOf(const std::string& e) {
        for (std::size_t i = 0; i < g_events.size(); ++i)
            if (g_events[i] == e) return static_cast<int>(i);
        return -1;
    }
};

// The tag is set after AddComponent returns. During a scene build Awake has not run yet and sees
// it; at run time Awake has already run and recorded the default "p".
Probe* AddProbe(GameObject* g, const std::string& tag) {
    auto* p = g->AddComponent<Probe>();
    p->tag = tag;
    return p;
}

}  // namespace

TEST_F(RuntimeTest, SceneBuildWakesEverythingBeforeAnyEnableOrStart) {
    SceneManager::Register("T", [] {
        auto* a = GameObject::Create("a");
        AddProbe(a, "a");
        auto* b = GameObject::Create("b", a);
        // Deactivated before its probe is added, so the component never sees an active owner.
        b->SetActive(false);
        AddProbe(b, "b");  // inactive: wakes, never enables
        auto* c = GameObject::Create("c");
        AddProbe(c, "c");
    });
    Runtime::LoadSceneNow("T");
    // the configured field set after AddComponent is seen by Awake
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake:a", "awake:b", "awake:c", "enable:a", "enable:c"}));
    Runtime::Step();
    // c is created last, yet it starts before a, the first object, updates: all starts of the
    // frame come ahead of its updates.
    EXPECT_LT(IndexOf("start:c"), IndexOf("update:a"));
    EXPECT_EQ(Count("start:b"), 0);
    EXPECT_EQ(Count("update:a"), 1);
}

TEST_F(RuntimeTest, RuntimeAddComponentWakesAndEnablesInsideTheCall) {
    auto* g = GameObject::Create("g");
    AddProbe(g, "x");
    // fields set after the call come too late for Awake
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake:p", "enable:p"}));
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake:p", "enable:p", "disable:x", "enable:x"}));
}

// Its routines write to a vector owned by the test. Body and StopperStep go through log, which
// must be set before either starts, because the first step writes at once.
struct Stepper : Component {
    ENGINE_COMPONENT(Stepper, Component)
    std::vector<std::string>* log = nullptr;
    // Leaves three marks separated by two equal waits. With wait 0.5 they come at the start, after
    // 15 frames and after 30.
    Routine Body(std::string name, float wait) {
        log->push_back(name + ":1");
        co_await WaitForSeconds(wait);
        log->push_back(name + ":2");
        co_await WaitForSeconds(wait);
        log->push_back(name + ":3");
    }
    Routine Child(std::vector<std::string>* out) {
        out->push_back("child:1");
        co_await NextFrame();
        out->push_back("child:2");
    }
    Routine Parent(std::vector<std::string>* out) {
        out->push_back("parent:1");
        // The child's first step runs inside this await, and the parent goes on in the same frame
        // in which the child ends.
        co_await Child(out);
        out->push_back("parent:2@" + std::to_string(Time::frameCount()));
    }
    Routine StopperStep(Coroutine* newer) {
        // This stops the calling routine too, but only from its next co_await on. The routine
        // started on the next line comes after the stop and is therefore spared.
        StopAllCoroutines();
        *newer = StartCoroutine(Body("new", 0.1f));
        log->push_back("after-stop");  // the running step finishes
        co_await NextFrame();
        log->push_back("never");
    }
};
ENGINE_NO_METHODS(Stepper)

TEST_F(RuntimeTest, RoutineFirstStepRunsInsideStartAndResumesOnTime) {
    std::vector<std::string> log;
    auto* g = GameObject::Create("g");
    auto* s = g->AddComponent<Stepper>();
    s->log = &log;
    auto co = s->StartCoroutine(s->Body("r", 0.5f));
    ASSERT_EQ(log, (std::vector<std::string>{"r:1"}));
    // 14 frames are 0.467 s, just short of the 0.5 s wait.
    Runtime::Step(14);
    EXPECT_EQ(log.size(), 1u);
    Runtime::Step(1);  // 15 frames = 0.5 s
    EXPECT_EQ(log.back(), "r:2");
    Runtime::Step(15);
    EXPECT_EQ(log.back(), "r:3");
    EXPECT_FALSE(co.IsRunning());
}

TEST_F(RuntimeTest, ZeroWaitResumesNextFrameAndNestedRoutineHandsBackInSameFrame) {
    std::vector<std::string> log;
    auto* g = GameObject::Create("g");
    auto* s = g->AddComponent<Stepper>();
    s->log = &log;
    s->StartCoroutine(s->Body("z", 0));
    EXPECT_EQ(log.size(), 1u);
    Runtime::Step();
    EXPECT_EQ(log.back(), "z:2");

    std::vector<std::string> nest;
    s->StartCoroutine(s->Parent(&nest));
    EXPECT_EQ(nest, (std::vector<std::string>{"parent:1", "child:1"}));
    // The number of the frame about to run. The parent stamps its second mark with the frame
    // count, so a hand-back one frame late would show as f + 1.
    int64_t f = Time::frameCount() + 1;
    Runtime::Step();
    EXPECT_EQ(nest, (std::vector<std::string>{"parent:1", "child:1", "child:2", "parent:2@" + std::to_string(f)}));
}

TEST_F(RuntimeTest, StopAllEndsAfterTheRunningStepAndSparesRoutinesStartedInIt) {
    std::vector<std::string> log;
    auto* g = GameObject::Create("g");
    auto* s = g->AddComponent<Stepper>();
    s->log = &log;
    auto old = s->StartCoroutine(s->Body("old", 0.1f));
    Coroutine newer;
    // Everything up to the first co_await of StopperStep happens inside this call, so both handles
    // can be checked before any frame has run.
    s->StartCoroutine(s->StopperStep(&newer));
    EXPECT_FALSE(old.IsRunning());
    EXPECT_TRUE(newer.IsRunning());
    // The new routine needs two waits of 0.1 s, about 6 frames, so 10 are enough for it to reach
    // its last mark.
    Runtime::Step(10);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "after-stop"), 1);
    EXPECT_EQ(log.back(), "new:3");
    EXPECT_EQ(std::count(log.begin(), log.end(), "old:2"), 0);
}

TEST_F(RuntimeTest, RoutinesStopOnDeactivationAndDestroyAndNeverResume) {
    auto* g = GameObject::Create("g");
    auto* p = AddProbe(g, "p");
    p->StartCoroutine("IRun");
    EXPECT_EQ(p->steps, 1);
    g->SetActive(false);
    g->SetActive(true);
    // 90 frames are 3 s, time for three more passes had the routine outlived the deactivation or
    // come back with the activation.
    Runtime::Step(90);
    EXPECT_EQ(p->steps, 1);
    // starting on an inactive object is refused
    g->SetActive(false);
    EXPECT_FALSE(p->StartCoroutine("IRun").IsRunning());
    g->SetActive(true);

    // disabling the component alone keeps its routines
    p->StartCoroutine("IRun");
    p->enabled(false);
    Runtime::Step(30);
    // One pass from the very first start, one from the start just above and one after its 1 s
    // wait. The refused start added none.
    EXPECT_EQ(p->steps, 3);

    auto* child = GameObject::Create("child", g);
    auto* q = AddProbe(child, "q");
    q->StartCoroutine("IRun");
    // Read after q's first pass. The global counter is used because p and q are gone after Destroy
    // and their own steps can no longer be read.
    int before = g_runSteps;
    Destroy(g);
    Runtime::Step(60);
    EXPECT_EQ(g_runSteps, before);
}

TEST_F(RuntimeTest, WhatComesDueInOneFrameRunsByDueTimeThenInTheOrderItWasScheduled) {
    auto* t = GameObject::Create("t")->AddComponent<Timer>();
    auto* victim = GameObject::Create("victim");
    victim->AddComponent<Timer>();
    // hundreds of waits that end early, all due in the same frame as the rest
    auto* crowd = GameObject::Create("crowd")->AddComponent<Timer>();
    for (int i = 0; i < 600; ++i) crowd->StartCoroutine(crowd->After(0.98f, "crowd"));
    // This records a destroy event of its own, which the clear below removes before the order is
    // checked.
    Destroy(crowd->gameObject());  // its routines end with it
    // every one of these comes due first in the frame at 1.0 s (frame 30)
    t->StartCoroutine(t->After(0.99f, "r0.99"));
    t->Invoke("Note", 0.975f);
    Destroy(victim, 0.98f);
    t->StartCoroutine(t->After(0.97f, "r0.97a"));
    t->StartCoroutine(t->After(0.97f, "r0.97b"));
    // Due between "r0.97b" and the delayed call, so a stop that failed would show up in the middle
    // of the list.
    Coroutine stopped = t->StartCoroutine(t->After(0.972f, "stopped"));
    t->StopCoroutine(stopped);
    g_events.clear();
    Runtime::Step(29);
    EXPECT_TRUE(g_events.empty());
    Runtime::Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"r0.97a", "r0.97b", "invoke", "destroy:victim", "r0.99"}));

    // a wait begun in a frame is due from the next frame on, even when its
    // time has come; a repeated call keeps its place by due time
    g_events.clear();
    t->StartCoroutine(t->After(0, "zero"));
    // The repeat counts from the due time, not from the frame that ran the call. Scheduled at
    // frame 30, it first runs in frame 31 and again in frame 60, 29 frames later rather than 30.
    t->InvokeRepeating("Note", 0, 1.0f);
    EXPECT_TRUE(g_events.empty());
    Runtime::Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"zero", "invoke"}));
    Runtime::Step(28);
    EXPECT_EQ(Count("invoke"), 1);
    Runtime::Step();
    EXPECT_EQ(Count("invoke"), 2);
}

TEST_F(RuntimeTest, DelayedCallsSurviveDeactivationAndDieWithTheComponent) {
    auto* g = GameObject::Create("g");
    auto* p = AddProbe(g, "p");
    p->Invoke("Ping", 0.5f);
    p->Invoke("Ping", 0.5f);  // both pending calls fire
    g->SetActive(false);
    Runtime::Step(15);
    EXPECT_EQ(p->pings, 2);
    p->InvokeRepeating("Ping", 0, 1.0f);
    // The object is still inactive. The first call runs in the next frame and the second 30 frames
    // after scheduling, so 31 frames hold exactly two.
    Runtime::Step(31);
    EXPECT_EQ(p->pings, 4);
    p->CancelInvoke();
    Runtime::Step(60);
    EXPECT_EQ(p->pings, 4);

    Handle<Probe> h(p);
    // Due after 3 frames, well within the 10 stepped below, so the call would come due with its
    // component already destroyed.
    p->Invoke("Ping", 0.1f);
    Destroy(p);
    Runtime::Step(10);
    EXPECT_FALSE(h);
}

TEST_F(RuntimeTest, HandleToDestroyedObjectReadsAbsent) {
    auto* g = GameObject::Create("g");
    auto* k = GameObject::Create("k", g);
    AddProbe(k, "k");
    Handle<GameObject> hg(g), hk(k);
    Handle<Probe> hp(k->GetComponent<Probe>());
    ASSERT_TRUE(hg && hk && hp);
    // Without a delay the destruction is done by the time the call returns: the handles read empty
    // and OnDestroy has been recorded before any frame runs.
    Destroy(g);
    EXPECT_FALSE(hg);
    EXPECT_FALSE(hk);  // children go with the parent
    EXPECT_FALSE(hp);
    EXPECT_TRUE(hg == nullptr);
    EXPECT_THROW(hg->name(), GameError);
    EXPECT_EQ(Count("destroy:k"), 1);
    Runtime::Step();
    EXPECT_TRUE(Runtime::Roots().empty());

    auto* d = GameObject::Create("d");
    Handle<GameObject> hd(d);
    Destroy(d, 1.0f);
    Runtime::Step(29);
    EXPECT_TRUE(hd);
    Runtime::Step(1);
    EXPECT_FALSE(hd);
}

struct Thrower : Component {
    ENGINE_COMPONENT(Thrower, Component)
    int steps = 0;
    Routine IBad() {
        ++steps;
        // Waiting one frame moves the throw out of StartCoroutine and into the frame loop, where
        // it has to be contained.
        co_await NextFrame();
        throw std::runtime_error("boom in routine");
    }
};
ENGINE_METHODS(Thrower, ENGINE_METHOD(Thrower, IBad))

TEST_F(RuntimeTest, ExceptionsAreLoggedAndTheNextFrameRuns) {
    auto* g = GameObject::Create("g");
    auto* p = AddProbe(g, "p");
    p->throwInUpdate = true;
    auto* t = g->AddComponent<Thrower>();
    auto co = t->StartCoroutine("IBad");
    // Fail is scheduled ahead of Ping for the same frame, so pings reaching 1 shows that a
    // throwing call does not take the later ones with it.
    p->Invoke("Fail", 0);
    p->Invoke("Ping", 0);
    Runtime::Step(3);
    EXPECT_TRUE(Log::Contains("boom in update"));
    EXPECT_TRUE(Log::Contains("boom in routine"));
    EXPECT_TRUE(Log::Contains("boom in invoke"));
    EXPECT_FALSE(co.IsRunning());
    EXPECT_EQ(p->pings, 1);
    EXPECT_EQ(Time::frameCount(), 3);
}

// Notes the frame in which each kind of wait ends; -1 means it has not ended yet.
struct W : Component {
    ENGINE_COMPONENT(W, Component)
    int64_t scaledAt = -1, realAt = -1;
    Routine A() {
        co_await WaitForSeconds(1.4f);
        scaledAt = Time::frameCount();
    }
    Routine B() {
        co_await WaitForSecondsRealtime(1.4f);
        realAt = Time::frameCount();
    }
};
ENGINE_NO_METHODS(W)

TEST_F(RuntimeTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    auto* g = GameObject::Create("g");
    auto* w = g->AddComponent<W>();
    Time::timeScale(1.4f);
    Runtime::Step();  // takes effect with this frame
    w->StartCoroutine(w->A());
    w->StartCoroutine(w->B());
    int64_t start = Time::frameCount();
    Runtime::Step(60);
    EXPECT_EQ(w->scaledAt - start, 30);  // 1.4 s of game time in 1 s
    // Real time stays at 30 frames a second, so 1.4 s takes 1.4 * 30 = 42 frames, while the scaled
    // wait gains 1.4 / 30 s a frame and needs 30.
    EXPECT_EQ(w->realAt - start, 42);
    EXPECT_NEAR(Time::deltaTime(), 1.4f / 30, 1e-6);
}

TEST_F(RuntimeTest, SceneLoadKeepsStaticsAndSurvivorsAtTheEndOfTheFrame) {
    SceneManager::Register("One", [] {
        auto* keep = GameObject::Create("keep");
        AddProbe(keep, "keep");
        keep->DontDestroyOnLoad();
        AddProbe(GameObject::Create("gone"), "gone");
    });
    SceneManager::Register("Two", [] {
        ++g_static;
        AddProbe(GameObject::Create("fresh"), "fresh");
    });
    Runtime::LoadSceneNow("One");
    // Roots are listed in creation order, so index 1 is "gone", after "keep".
    Handle<GameObject> gone(Runtime::Roots()[1]);
    // Set after the first load, so 42 later means that the second scene was built exactly once and
    // the load left the static alone.
    g_static = 41;
    SceneManager::LoadScene("Two");
    EXPECT_TRUE(gone);  // the load happens at the end of the frame
    Runtime::Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(g_static, 42);
    std::vector<std::string> names;
    for (auto* r : Runtime::Roots()) names.push_back(r->name());
    EXPECT_EQ(names, (std::vector<std::string>{"keep", "fresh"}));
    EXPECT_EQ(Count("awake:keep"), 1);
    EXPECT_EQ(SceneManager::ActiveScene(), "Two");
}

TEST_F(RuntimeTest, InstantiateRemapsReferencesInsideTheCopiedTree) {
    auto outside = GameObject::Create("outside");
    auto tpl = BuildTemplate("row", [&](GameObject& root) {
        auto* icon = GameObject::Create("icon", &root);
        auto* p = AddProbe(&root, "row");
        p->link = Handle<GameObject>(icon);
        // One reference into the tree and one out of it: the copy must point to its own icon but
        // keep the same outside object.
        p->links = {Handle<GameObject>(icon), Handle<GameObject>(outside)};
        auto* q = AddProbe(icon, "icon");
        p->peer = Handle<Probe>(q);
        icon->SetActive(false);
    });
    EXPECT_TRUE(g_events.empty());  // templates are inert
    auto* parent = GameObject::Create("list");
    GameObject* copy = Instantiate(*tpl, parent);
    auto* p = copy->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    GameObject* icon = copy->transform().Find("icon")->gameObject();
    EXPECT_EQ(p->link.Get(), icon);
    EXPECT_EQ(p->links[0].Get(), icon);
    EXPECT_EQ(p->links[1].Get(), outside);
    EXPECT_EQ(p->peer.Get(), icon->GetComponent<Probe>());
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(copy->parent(), parent);
    // wake inside the call, inactive included; enable only the active one
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake:row", "awake:icon", "enable:row"}));
    // the template itself is untouched
    EXPECT_EQ(tpl->GetComponent<Probe>()->link.Get(), tpl->transform().Find("icon")->gameObject());
}

TEST_F(RuntimeTest, MainThreadQueueRunsAtTheStartOfTheNextFrame) {
    int ran = 0;
    Runtime::Post([&] { ++ran; });
    // Queued after the counting task; its exception must end up in the log and not escape from
    // Step.
    Runtime::Post([] { throw std::runtime_error("boom in queue"); });
    EXPECT_EQ(ran, 0);
    Runtime::Step();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Log::Contains("boom in queue"));
}

TEST_F(RuntimeTest, SendMessageReachesEveryComponentWithTheOperation) {
    auto* g = GameObject::Create("g");
    auto* a = AddProbe(g, "a");
    // Sits between the two probes, so the message has to carry on past a component that lacks the
    // method.
    g->AddComponent<Plain>();
    auto* b = AddProbe(g, "b");
    // The result tells whether any component took the message: false for an unknown name, and
    // false again below once the object is inactive.
    EXPECT_TRUE(g->SendMessage("Ping"));
    EXPECT_FALSE(g->SendMessage("Nope"));
    EXPECT_EQ(a->pings + b->pings, 2);
    g->SetActive(false);
    EXPECT_FALSE(g->SendMessage("Ping"));
}
