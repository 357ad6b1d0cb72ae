// The per-hook frame lists and the lifecycle's edge cases: hooks that change
// the tree while it is being changed, what a scene build or a move brings into
// the scene, templates across loads, throwing waits and very deep routines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

using namespace engine;

namespace {

// One flat sequence for all objects, so tests can compare order between objects as well as within
// one. Tests clear it just before the action they measure.
std::vector<std::string> g_log;

// Logs every hook it overrides as "<hook>:<name>".
struct Order : Component {
    ENGINE_COMPONENT(Order, Component)
    std::string tag = "o";
    // Counts passes of ITick. Starting the routine runs it to its first wait, so it reads 1 before
    // any frame has passed.
    int steps = 0;
    void Awake() override { g_log.push_back("awake:" + tag); }
    void OnEnable() override { g_log.push_back("enable:" + tag); }
    void Start() override { g_log.push_back("start:" + tag); }
    void FixedUpdate() override { g_log.push_back("fixed:" + tag); }
    void Update() override { g_log.push_back("update:" + tag); }
    void LateUpdate() override { g_log.push_back("late:" + tag); }
    void OnGUI() override { g_log.push_back("gui:" + tag); }
    void OnDisable() override { g_log.push_back("disable:" + tag); }
    void OnDestroy() override { g_log.push_back("destroy:" + tag); }
    // Runs without end, adding one per resume, so a routine that was stopped shows up as a count
    // that no longer grows.
    Routine ITick() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
};
// Registers ITick by name, which the tests need for StartCoroutine("ITick"). Waiter registers
// nothing because its routines are passed as objects.
ENGINE_METHODS(Order, ENGINE_METHOD(Order, ITick))

// Overrides Update only through its base.
struct Inherits : Order {
    ENGINE_COMPONENT(Inherits, Order)
};
ENGINE_NO_METHODS(Inherits)

// Overrides Update where the engine cannot name it.
struct Guarded : Component {
    ENGINE_COMPONENT(Guarded, Component)
protected:
    // Protected, so &Guarded::Update cannot be formed from outside the class. The override still
    // has to be reached through the virtual call.
    void Update() override { g_log.push_back("update:guarded"); }
};
ENGINE_NO_METHODS(Guarded)

// Overrides no per-frame hook.
struct Quiet : Component {
    ENGINE_COMPONENT(Quiet, Component)
    void OnEnable() override { g_log.push_back("enable:quiet"); }
};
ENGINE_NO_METHODS(Quiet)

template <class T = Order>
T* Add(GameObject* g, const std::string& tag) {
    // The tag is assigned after AddComponent returns, so a hook that runs inside that call logs
    // the default "o".
    auto* c = g->AddComponent<T>();
    c->tag = tag;
    return c;
}

// Runtime, Log and g_log are global, so without these resets a test would see the objects and
// messages of the one before it.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Log::Clear();
        g_log.clear();
    }
    void TearDown() override { Runtime::Reset(); }

    // Names logged under one hook by the next frame.
    static std::vector<std::string> Frame(const std::string& hook) {
        // Clearing first limits the log to this one frame. Calls to Of that follow a Frame call
        // read other hooks of that same frame.
        g_log.clear();
        Runtime::Step();
        return Of(hook);
    }
    static std::vector<std::string> Of(const std::string& hook) {
        std::vector<std::string> out;
        // Keeps the entries that start with the hook's name and a colon, and returns what follows:
        // for "update", the entry "update:b2" gives "b2".
        for (auto& e : g_log)
            if (e.rfind(hook + ":", 0) == 0) out.push_back(e.substr(hook.size() + 1));
        return out;
    }
    static int Count(const std::string& e) { return static_cast<int>(std::count(g_log.begin(), g_log.end(), e)); }
    static int Logged(const std::string& fragment) {
        int n = 0;
        // Adds one per matching entry, however often the fragment occurs inside it.
        for (auto& e : Log::Entries()) n += e.text.find(fragment) != std::string::npos;
        return n;
    }
    static std::vector<std::string> RootNames() {
        std::vector<std::string> out;
        for (auto* r : Runtime::Roots()) out.push_back(r->name());
        return out;
    }
};

using Names = std::vector<std::string>;

}  // namespace

// ------------------------------------------------------------ frame lists

TEST_F(LifecycleTest, EveryHookRunsInTreeOrderThroughMovesActivationAddsAndDestroys) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    auto* k = GameObject::Create("k", c);
    Add(a, "a");
    Add(b, "b");
    Add(b, "b2");  // components in order
    Add(c, "c");
    Add(k, "k");
    // Drops what creation logged, so the checks below see the first frame alone.
    g_log.clear();
    Runtime::Step();
    EXPECT_EQ(Of("start"), (Names{"a", "b", "b2", "c", "k"}));
    for (const char* hook : {"update", "late", "gui"}) EXPECT_EQ(Of(hook), (Names{"a", "b", "b2", "c", "k"})) << hook;
    // The number of fixed steps in a frame is left open, possibly zero. What must hold is that
    // they come in whole rounds of the five components.
    EXPECT_EQ(Of("fixed").size() % 5, 0u);

    k->SetParent(a);  // parents before children, across the move
    EXPECT_EQ(Frame("update"), (Names{"a", "k", "b", "b2", "c"}));
    auto* j = GameObject::Create("j", a);
    Add(j, "j");
    // j was created after k under a, and the move puts it before k. It starts in the coming frame,
    // while the others have already started.
    j->transform().SetAsFirstSibling();
    EXPECT_EQ(Frame("update"), (Names{"a", "j", "k", "b", "b2", "c"}));
    EXPECT_EQ(Of("start"), (Names{"j"}));

    // reactivated objects go back to their place, not to the end
    a->SetActive(false);
    EXPECT_EQ(Frame("update"), (Names{"b", "b2", "c"}));
    // c stays active through all of this, so a list that appended objects on activation would now
    // run c first. Turning b off while a is already off also mixes the order in which they return.
    b->SetActive(false);
    a->SetActive(true);
    b->SetActive(true);
    EXPECT_EQ(Frame("update"), (Names{"a", "j", "k", "b", "b2", "c"}));
    // Index 1 puts j behind k. Toggling k must then bring it back in front of j, following the
    // sibling order and not the order of activation.
    j->transform().SetSiblingIndex(1);
    k->SetActive(false);
    k->SetActive(true);
    EXPECT_EQ(Frame("late"), (Names{"a", "k", "j", "b", "b2", "c"}));

    // A child runs after all components of its parent, so bk comes after both b and b2.
    Add(GameObject::Create("bk", b), "bk");
    Destroy(k);
    EXPECT_EQ(Frame("update"), (Names{"a", "j", "b", "b2", "bk", "c"}));
    // GetComponent finds the first Order on b, the one tagged "b", so b2 stays and keeps its
    // place.
    Destroy(b->GetComponent<Order>());
    EXPECT_EQ(Frame("gui"), (Names{"a", "j", "b2", "bk", "c"}));
}

TEST_F(LifecycleTest, OnlyLiveComponentsRunAndStartComesBeforeTheFirstUpdate) {
    auto* g = GameObject::Create("g");
    auto* hidden = GameObject::Create("hidden", g);
    hidden->SetActive(false);
    Add<Inherits>(g, "inherited");  // its base overrides the hooks
    g->AddComponent<Quiet>();
    // Quiet and Guarded are the two extremes: the first must add nothing to the frame, the second
    // must run although its override is not accessible.
    g->AddComponent<Guarded>();
    auto* h = Add(hidden, "h");
    auto* late = Add(GameObject::Create("late"), "l");
    late->enabled(false);
    EXPECT_EQ(Frame("update"), (Names{"inherited", "guarded"}));
    // Disabled after the frame has run, so the log still holds that frame and the start check
    // below is unaffected.
    g->GetComponent<Guarded>()->enabled(false);
    EXPECT_EQ(Of("start"), (Names{"inherited"}));

    late->enabled(true);
    hidden->SetActive(true);
    // h and l were added before the first frame but were not live in it. Their starts were held
    // back, and they now come in tree order: g's child before the later root.
    EXPECT_EQ(Frame("update"), (Names{"inherited", "h", "l"}));
    EXPECT_EQ(Of("start"), (Names{"h", "l"}));

    // disabled before its start: it starts when enabled again, once
    auto* fresh = Add(GameObject::Create("fresh"), "f");
    // No frame has run since fresh was added, so its start is still pending and must survive being
    // disabled.
    fresh->enabled(false);
    EXPECT_EQ(Frame("start"), Names{});
    h->enabled(false);
    fresh->enabled(true);
    EXPECT_EQ(Frame("update"), (Names{"inherited", "l", "f"}));
    EXPECT_EQ(Of("start"), (Names{"f"}));
    // One more frame without starts shows that enabling did not queue a second one.
    EXPECT_EQ(Frame("start"), Names{});
}

namespace {

// Shows, toggles or clones other objects from its own hooks.
struct Shower : Component {
    ENGINE_COMPONENT(Shower, Component)
    std::vector<Handle<GameObject>> show, toggle;
    // Left empty by default, which Start tests for, so only a shower that was given a source
    // clones anything.
    Handle<GameObject> cloneOf;
    void Start() override {
        g_log.push_back("start:shower");
        for (auto& h : show) h->SetActive(true);
        if (cloneOf) Add(Instantiate(*cloneOf), "clone");
    }
    void Update() override {
        g_log.push_back("update:shower");
        for (auto& h : show) h->SetActive(true);
        for (auto& h : toggle) {
            // Takes the object out of the running walk and puts it back within one call. It must
            // neither be skipped nor run twice in that frame.
            h->SetActive(false);
            h->SetActive(true);
        }
    }
};
ENGINE_NO_METHODS(Shower)

}  // namespace

TEST_F(LifecycleTest, WhatBecomesLiveDuringAWalkRunsInItWhenItComesLater) {
    auto* early = GameObject::Create("early");
    auto* mid = GameObject::Create("mid");
    auto* later = GameObject::Create("later");
    auto* toggled = GameObject::Create("toggled");
    Add(early, "early");
    auto* shower = mid->AddComponent<Shower>();
    Add(later, "later");
    Add(toggled, "tog");
    // Lets the first starts happen now, so the following frames show updates alone.
    Runtime::Step();
    early->SetActive(false);
    later->SetActive(false);
    // The creation order early, mid, later, toggled fixes the walk: early lies behind the shower,
    // the other two ahead of it.
    shower->show = {early, later};
    shower->toggle = {toggled};
    // shown behind the walk: next frame; shown ahead of it or toggled: this one
    EXPECT_EQ(Frame("update"), (Names{"shower", "later", "tog"}));
    EXPECT_EQ(Frame("update"), (Names{"early", "shower", "later", "tog"}));

    // the same for starts; what is made during the walk starts next frame
    auto* waiting = GameObject::Create("waiting");
    waiting->SetActive(false);
    Add(waiting, "waiting");
    auto* s2 = GameObject::Create("s2")->AddComponent<Shower>();
    s2->show = {waiting};
    // Instantiate copies early's own Order with its tag, and Shower then adds a second one tagged
    // "clone". The "early" in the last expected list is therefore the copy, since the original
    // started in the first frame.
    s2->cloneOf = Handle<GameObject>(early);
    auto* after = GameObject::Create("after");
    after->SetActive(false);
    Add(after, "after");
    s2->show.push_back(after);
    // after lies ahead of s2 and starts in this walk; waiting lies behind it and has to wait for
    // the next.
    EXPECT_EQ(Frame("start"), (Names{"shower", "after"}));
    EXPECT_EQ(Frame("start"), (Names{"waiting", "early", "clone"}));
}

// ------------------------------------------------------------ lifecycle re-entry

namespace {

// Moves a child to a pool from its own object's OnDestroy.
struct Returner : Component {
    ENGINE_COMPONENT(Returner, Component)
    Handle<GameObject> child, pool;
    // Runs while the parent is being destroyed, when the child is already part of that
    // destruction, so the move has to be refused.
    void OnDestroy() override { child->SetParent(pool.Get()); }
};
ENGINE_NO_METHODS(Returner)

// Turns its object back on (or off) from its own disable (or enable) hook.
struct Reverser : Component {
    ENGINE_COMPONENT(Reverser, Component)
    bool armed = true;
    void OnDisable() override {
        g_log.push_back("disable:rev");
        // The flag is cleared before SetActive because that call runs OnEnable inside this hook;
        // left set, the two hooks would keep reversing each other. The activeSelf test limits the
        // reaction to the object being switched off, leaving out a component that is merely
        // disabled.
        if (armed && !gameObject()->activeSelf()) {
            armed = false;
            gameObject()->SetActive(true);
        }
    }
    void OnEnable() override {
        g_log.push_back("enable:rev");
        // The frame count keeps this quiet during setup in frame 0, so it reacts only after a test
        // has stepped once.
        if (armed && gameObject()->activeSelf() && Time::frameCount() > 0) {
            armed = false;
            gameObject()->SetActive(false);
        }
    }
};
ENGINE_NO_METHODS(Reverser)

}  // namespace

TEST_F(LifecycleTest, AChildMovedOutOfItsDyingParentGoesWithItAndOffEveryList) {
    auto* pool = GameObject::Create("pool");
    auto* row = GameObject::Create("row");
    auto* child = GameObject::Create("child", row);
    Add(child, "child");
    auto* r = row->AddComponent<Returner>();
    r->child = child;
    r->pool = pool;
    // Watches the memory, while hc below watches whether the object is alive. The handle must read
    // false right after Destroy; the memory has to be gone after the next step, even though hc
    // still exists, so a handle must not own its target.
    std::weak_ptr<Object> memory = Handle<GameObject>(child).Weak();
    Handle<GameObject> hc(child);

    Destroy(row);
    EXPECT_FALSE(hc);
    EXPECT_TRUE(pool->children().empty());
    EXPECT_EQ(Count("destroy:child"), 1);
    EXPECT_EQ(Logged("SetParent"), 1);  // the refused move is logged
    Runtime::Step();
    EXPECT_TRUE(memory.expired());
    // The log has not been cleared since setup, so this also shows that the child had no update at
    // any point.
    EXPECT_EQ(Of("update"), Names{});
}

TEST_F(LifecycleTest, NestedActivationChangesEndAsTheLastOneSaysWithHooksInPairs) {
    struct Case {
        const char* name;
        bool startActive;
        bool wantActive;
    };
    for (const Case& tc : {Case{"reactivated from OnDisable", true, true},
                           Case{"deactivated again from OnEnable", false, false}}) {
        SCOPED_TRACE(tc.name);
        Runtime::Reset();
        g_log.clear();
        auto* g = GameObject::Create("g");
        g->SetActive(tc.startActive);
        g->AddComponent<Reverser>();
        auto* b = Add(g, "b");
        auto* c = Add(g, "c");
        Runtime::Step();  // arms OnEnable for the second case
        g_log.clear();
        // The reversal happens inside this call: Reverser, added first, calls SetActive again
        // before b and c have had their turn.
        g->SetActive(!tc.startActive);

        // back where it started: every hook that ran has its partner
        EXPECT_EQ(g->activeInHierarchy(), tc.wantActive);
        EXPECT_EQ(Count("enable:rev"), 1);
        EXPECT_EQ(Count("disable:rev"), 1);
        // Whether b and c saw both hooks or neither is left open; an unpaired one is what must not
        // occur.
        for (const char* t : {"b", "c"})
            EXPECT_EQ(Count(std::string("enable:") + t), Count(std::string("disable:") + t)) << t;
        EXPECT_EQ(b->isActiveAndEnabled(), tc.wantActive);
        if (tc.wantActive) {
            // the later components never stopped, so their routines run on
            b->StartCoroutine("ITick");
            c->StartCoroutine("ITick");
            g->SetActive(false);
            g->SetActive(true);
            EXPECT_EQ(b->steps, 1);
            auto* d = Add(GameObject::Create("d"), "d");
            auto* e = Add(g, "e");
            d->StartCoroutine("ITick");
            e->StartCoroutine("ITick");
            // The first reversal used up the flag, so it is set again for a second one.
            auto* rev = g->GetComponent<Reverser>();
            rev->armed = true;
            g->SetActive(false);  // reactivated from OnDisable again
            ASSERT_TRUE(g->activeSelf());
            Runtime::Step(3);
            // One pass at the start plus three frames makes 4, so e's routine survived the
            // reversed deactivation. d, on an untouched object, gives the same count for
            // comparison.
            EXPECT_EQ(e->steps, 4);
            EXPECT_EQ(d->steps, 4);
            // Tree order again: e belongs to g and runs before d, although d was created first.
            EXPECT_EQ(Frame("update"), (Names{"b", "c", "e", "d"}));
        }
    }
}

TEST_F(LifecycleTest, WhatASceneBuildAddsToASurvivorGoesThroughTheLifecycle) {
    SceneManager::Register("Keep", [] {
        auto* keep = GameObject::Create("keep");
        // Makes keep survive the load of "Next", where it is the first root and the builder can
        // pick it up.
        keep->DontDestroyOnLoad();
        Add(keep, "keep");
    });
    SceneManager::Register("Next", [] {
        GameObject* keep = Runtime::Roots().front();
        Add(keep, "added");
        Add(GameObject::Create("kid", keep), "kid");
        auto* off = GameObject::Create("off", keep);
        off->SetActive(false);
        Add(off, "off");
        Add(GameObject::Create("fresh"), "fresh");
    });
    Runtime::LoadSceneNow("Keep");
    Runtime::Step();
    g_log.clear();
    Runtime::LoadSceneNow("Next");
    // All awakes come before the first enable, and off is woken although inactive but not enabled.
    // The assigned tags show that Awake waited until the builder had finished, and keep, already
    // awake, is absent.
    EXPECT_EQ(g_log, (Names{"awake:added", "awake:kid", "awake:off", "awake:fresh", "enable:added", "enable:kid",
                            "enable:fresh"}));
    EXPECT_EQ(Frame("start"), (Names{"added", "kid", "fresh"}));
    EXPECT_EQ(Of("update"), (Names{"keep", "added", "kid", "fresh"}));
}

TEST_F(LifecycleTest, ADetachedTreeParentedIntoTheSceneWakesEnablesAndStarts) {
    auto* scene = GameObject::Create("scene");
    auto tree = GameObject::CreateDetached("tree");
    // The detached tree is held by an owning pointer and stays outside the scene. Adding children
    // and components to it runs no hooks, as the empty log below confirms.
    auto* off = GameObject::Create("off", tree.get());
    off->SetActive(false);
    Add(tree.get(), "tree");
    Add(off, "off");
    EXPECT_TRUE(g_log.empty());
    tree->SetParent(scene);
    EXPECT_EQ(g_log, (Names{"awake:tree", "awake:off", "enable:tree"}));
    EXPECT_EQ(Frame("start"), (Names{"tree"}));
    EXPECT_EQ(Of("update"), (Names{"tree"}));
    // off was already woken with its tree, so activation leaves only its enable and its start,
    // which had been held back.
    off->SetActive(true);
    EXPECT_EQ(Frame("start"), (Names{"off"}));
}

TEST_F(LifecycleTest, SetSiblingIndexAndSetAsLastSiblingReorderRootObjects) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    for (auto* g : {a, b, c}) Add(g, g->name());
    // Roots count as siblings of one another, so the indexes here are positions in
    // Runtime::Roots().
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(RootNames(), (Names{"c", "a", "b"}));
    a->transform().SetAsLastSibling();
    EXPECT_EQ(RootNames(), (Names{"c", "b", "a"}));
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
    b->transform().SetAsFirstSibling();
    EXPECT_EQ(RootNames(), (Names{"b", "c", "a"}));
    // The frame list must follow the new root order, not the order of creation.
    EXPECT_EQ(Frame("update"), (Names{"b", "c", "a"}));
}

// ------------------------------------------------------------ templates across loads

TEST_F(LifecycleTest, TemplatesHandedOutBeforeASceneLoadStayUsableAfterIt) {
    Templates::Register("Prefabs/Row", [](GameObject& root) { Add(GameObject::Create("icon", &root), "icon"); });
    SceneManager::Register("Empty", [] {});
    GameObject* tpl = Templates::Get("Prefabs/Row");  // a pool keeps it
    ASSERT_NE(tpl, nullptr);
    // Tells whether the template was destroyed, which the raw pointer cannot.
    Handle<GameObject> held(tpl);
    // Loads once directly and once through LoadScene and a frame, so the template has to outlive
    // both ways of changing scenes.
    Runtime::LoadSceneNow("Empty");
    SceneManager::LoadScene("Empty");
    Runtime::Step();
    ASSERT_TRUE(held);
    EXPECT_EQ(Templates::Get("Prefabs/Row"), tpl);
    g_log.clear();
    GameObject* copy = Instantiate(*tpl);
    EXPECT_EQ(copy->transform().Find("icon")->gameObject()->GetComponent<Order>()->tag, "icon");
    // Only the copy logs here. Its awake already shows "icon", so fields are copied before Awake
    // runs.
    EXPECT_EQ(g_log, (Names{"awake:icon", "enable:icon"}));
}

// ------------------------------------------------------------ routines

namespace {

struct Waiter : Component {
    ENGINE_COMPONENT(Waiter, Component)
    bool passed = false;
    // Holds -1 until IFollow gets past its wait, so a waiter that was not released can be told
    // from one resumed in frame 0.
    int64_t resumedAt = -1;
    int polls = 0;
    Routine IWait(bool until) {
        auto dead = [this]() -> bool {
            ++polls;
            // An empty handle; using it throws, and the exception leaves through the predicate
            // while the engine is polling it.
            Handle<GameObject> gone;
            return gone->activeSelf();  // a destroyed target read in the predicate
        };
        if (until) co_await WaitUntil(dead);
        else co_await WaitWhile(dead);
        passed = true;
    }
    Routine IFollow(Coroutine other) {
        co_await other;
        resumedAt = Time::frameCount();
    }
    // Each level awaits the next, and levels that resume normally add one to the caller's counter,
    // which must outlive the routine. leafEnd picks the ending: 0 waits long enough to stay
    // suspended, 1 returns after a zero wait, 2 throws.
    Routine IChain(int levels, int* unwound, int leafEnd) {
        if (levels > 0) {
            co_await IChain(levels - 1, unwound, leafEnd);
            ++*unwound;
            co_return;
        }
        if (leafEnd == 2) throw std::runtime_error("leaf fails");
        co_await WaitForSeconds(leafEnd == 1 ? 0.0f : 1000.0f);
    }
};
ENGINE_NO_METHODS(Waiter)

}  // namespace

TEST_F(LifecycleTest, AThrowingPredicateEndsItsRoutineOnceAndReleasesItsWaiters) {
    for (bool until : {true, false}) {
        SCOPED_TRACE(until ? "WaitUntil" : "WaitWhile");
        Runtime::Reset();
        Log::Clear();
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        Coroutine r = w->StartCoroutine(w->IWait(until));
        w->StartCoroutine(w->IFollow(r));
        // Ten frames give a failed wait ample chance to be polled again; the count of 1 below
        // shows that it is not.
        Runtime::Step(10);
        EXPECT_FALSE(r.IsRunning());
        EXPECT_FALSE(w->passed);
        EXPECT_EQ(w->polls, 1);
        EXPECT_EQ(Logged("missing or destroyed"), 1);
        EXPECT_EQ(w->resumedAt, 1);  // in the frame the predicate failed
    }
}

TEST_F(LifecycleTest, EndingAVeryDeepChainOfNestedRoutinesDoesNotRecurse) {
    // Deep enough that ending one level from inside another, natively nested, would exhaust the
    // call stack.
    constexpr int kLevels = 300000;
    enum End { Stopped, OwnerDestroyed, Returns, LeafThrows };
    for (End end : {Stopped, OwnerDestroyed, Returns, LeafThrows}) {
        SCOPED_TRACE(end);
        Runtime::Reset();
        Log::Clear();
        auto* g = GameObject::Create("g");
        auto* w = g->AddComponent<Waiter>();
        int unwound = 0;
        // Stopped and OwnerDestroyed both use the long wait, so the chain is still suspended when
        // it is ended from outside.
        int leafEnd = end == Returns ? 1 : end == LeafThrows ? 2 : 0;
        Coroutine r = w->StartCoroutine(w->IChain(kLevels, &unwound, leafEnd));
        if (end == Stopped) w->StopAllCoroutines();
        if (end == OwnerDestroyed) Destroy(g);
        Runtime::Step(2);
        EXPECT_FALSE(r.IsRunning());
        // Levels add to the counter only when they resume after a normal return. The other endings
        // drop them unresumed, so it stays 0.
        EXPECT_EQ(unwound, end == Returns ? kLevels : 0);
        // The exception belongs to one routine chain and is reported once, not once per level it
        // passes.
        EXPECT_EQ(Logged("leaf fails"), end == LeafThrows ? 1 : 0);
    }
}
