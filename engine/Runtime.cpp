/*
 * Runs the game loop and the life of objects, components, routines and delayed calls. OneFrame
 * advances the clocks, runs the posted calls, fixed steps, starts, updates, due waits, late
 * updates, GUI and render, then frees what was destroyed and loads a pending scene. Everything
 * shares the State behind S(), where a lock guards just the posted queue, so other threads may use
 * Post and nothing else. Hooks may create, move, disable or destroy anything, which is why loops
 * here work on copies, handles or lists built to change while walked. Hook exceptions are caught
 * and logged.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/DebugButtons.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace engine {

// ---------------------------------------------------------------- state

namespace {

// The record of a delayed call. The heap holds just its id and seq, so erasing or rescheduling the
// record makes the old heap entry stale.
struct InvokeEntry {
    uint64_t id;
    Handle<Component> owner;
    // Compared for identity and never dereferenced; owner is the handle to call through.
    const Component* ownerRaw;
    std::string name;
    double due;
    float rate;  // > 0 repeats
    int64_t frame;
    uint64_t seq;
};

// Something that comes due: a routine's wait, a delayed call or a delayed
// destroy. Within a frame they run by due time, then by the order in which
// they were scheduled.
struct DueItem {
    enum Kind : uint8_t { R, I, D };
    double due;
    uint64_t seq;
    int64_t frame;  // scheduled in this frame: due from the next one on
    Kind kind;
    std::shared_ptr<RoutineState> routine;
    uint64_t id = 0;                 // a delayed call
    std::weak_ptr<Object> target{};  // a delayed destroy
};

// Min-heap order on (due, seq).
struct LaterFirst {
    // The standard heap functions keep the largest item in front, so the comparison is reversed to
    // bring the earliest due there.
    bool operator()(const DueItem& a, const DueItem& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
};

// One frame list: live components of the classes that override its hook.
// Joining appends; leaving clears the slot, or while the list is walked
// keeps it (the walk skips what is not live) until the walk ends. Before a
// walk the list is put in tree order: the appended tail is sorted and
// merged, or the whole list is sorted after a move changed the order of what
// was there. A component that becomes live during a walk, ahead of the
// component being run, is run by that walk too, as if the walk had looked at
// every component in turn.
struct FrameList {
    // Not owned. A component's slots_ entry for this list holds its index here, or -1 when it is
    // absent, and the two must change together.
    std::vector<Component*> items;
    std::size_t sorted = 0;  // leading items known to be in order
    bool reorder = false;
    bool holes = false;
    // 1 during the outermost walk; a walk re-entered from a hook does not raise it.
    int walking = 0;
    uint64_t epoch = 0;                // components attached after the walk began wait for the next
    Component* current = nullptr;      // being run by the walk
    std::vector<Component*> joiners;  // joined ahead of `current`, in tree order
};

struct State {
    // first, so that it outlives the objects (a component leaves it as it goes)
    FrameList lists[detail::kHookListCount];

    // clock
    int64_t frame = 0;
    double scaled = 0;
    // Time and frame of the last scale change, from which scaled is computed.
    double segStartTime = 0;
    int64_t segStartFrame = 0;
    float scale = 1;
    // Becomes scale when the next frame begins, so one frame has one scale throughout.
    float pendingScale = 1;
    double fixedAccum = 0;

    // Each root's sib_ is its index here; insertions and removals must renumber.
    std::vector<std::shared_ptr<GameObject>> roots;
    // Destroyed objects stay allocated here until the end of a frame, so raw pointers held by
    // hooks still running do not dangle.
    std::vector<std::shared_ptr<Object>> graveyard;
    // every routine in start order; finished ones leave at the end of a pass
    std::vector<std::shared_ptr<RoutineState>> routines;
    // Lets DropFinished skip its scan when nothing ended.
    bool routinesFinished = false;
    std::unordered_map<uint64_t, InvokeEntry> invokes;
    // What waits, sorted by when it is due, so a frame looks only at what is
    // due: scaled-time waits, delayed calls and destroys in one heap, unscaled
    // waits in another; entries whose wait has moved on are dropped as they
    // surface.
    std::vector<DueItem> timed;
    std::vector<DueItem> realtime;
    // How many delayed destroys the timed heap holds, for Prune's estimate of live entries.
    std::size_t delayedDestroys = 0;
    std::vector<DueItem> frameWaits;
    std::vector<DueItem> endOfFrameWaits;
    // routines waiting on a predicate or on another routine, in start order
    std::vector<std::shared_ptr<RoutineState>> polled;

    // Guards queue alone.
    std::mutex queueMutex;
    std::deque<std::function<void()>> queue;

    std::map<std::string, SceneManager::Builder> scenes;
    std::string activeScene;
    std::string pendingScene;

    std::map<std::string, Templates::Builder> templateBuilders;
    std::map<std::string, std::shared_ptr<GameObject>> templateCache;

    std::map<Phase, std::vector<std::function<void()>>> systems;

    uint64_t componentOrder = 0;
    // components added while a build runs; they wake when it ends
    std::vector<Handle<Component>> buildPending;

    // A counter, since a template may be built inside a scene build; the outermost build flushes
    // buildPending.
    int buildDepth = 0;
    bool quit = false;
    bool quitHandled = false;
    int targetFps = -1;
    bool neverSleep = false;
    int renderInterval = 1;
    std::string dataPath;

    // One counter for waits, delayed calls and delayed destroys, so equal due times run in the
    // order they were scheduled.
    uint64_t seq = 0;
    uint64_t ids = 0;
};

State& S() {
    static State s;
    return s;
}

// Pre-order walk over a subtree.
void Walk(GameObject& g, const std::function<void(GameObject&)>& fn) {
    fn(g);
    auto kids = g.children();  // copy: hooks may change the tree
    for (auto& k : kids) Walk(*k, fn);
}

// The same order for a walk that only reads: no copy of each child list.
template <class Fn>
void Read(const GameObject& g, Fn&& fn) {
    fn(g);
    for (const auto& k : g.children()) Read(*k, fn);
}

// Includes inactive and disabled components. The pointers are raw, so callers turn them into
// handles before running hooks that might destroy some.
std::vector<Component*> ComponentsPreOrder() {
    std::vector<Component*> out;
    auto roots = S().roots;
    for (auto& r : roots)
        Walk(*r, [&](GameObject& g) {
            for (auto& c : g.components()) out.push_back(c.get());
        });
    return out;
}

// Needs both the component's own flag and an active object all the way up the tree.
bool Live(const Component& c) {
    return !c.IsDestroyed() && c.gameObject() && c.enabled() && c.gameObject()->activeInHierarchy();
}

void LogCaught(const char* where, const char* what) { Log::Error(std::string(where) + ": " + what); }

// Guard without a std::function, for the calls made every frame.
template <class F>
void Guarded(const char* where, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogCaught(where, e.what());
    } catch (...) {
        LogCaught(where, "unknown exception");
    }
}

}  // namespace

// ---------------------------------------------------------------- guard

bool Runtime::Guard(const char* where, const std::function<void()>& fn) {
    // Returns false when fn threw; the exception goes no further than the log.
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(where) + ": unknown exception");
    }
    return false;
}

// ---------------------------------------------------------------- time

float Time::time() { return static_cast<float>(S().scaled); }
double Time::timeAsDouble() { return S().scaled; }
// Uses the scale of the running frame, not one set during it.
float Time::deltaTime() { return static_cast<float>(kFrame * S().scale); }
float Time::unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
// Computed from the frame number, so no rounding error builds up over a long run.
double Time::unscaledTimeAsDouble() { return static_cast<double>(S().frame) * kFrame; }
float Time::unscaledDeltaTime() { return static_cast<float>(kFrame); }
int64_t Time::frameCount() { return S().frame; }
// Returns the value just set, although deltaTime follows it from the next frame on.
float Time::timeScale() { return S().pendingScale; }
void Time::timeScale(float s) { S().pendingScale = s < 0 ? 0 : s; }

// ---------------------------------------------------------------- app

void Application::targetFrameRate(int fps) { S().targetFps = fps; }
int Application::targetFrameRate() { return S().targetFps; }
void Application::Quit() { S().quit = true; }
bool Application::QuitRequested() { return S().quit; }
void Application::NeverSleep(bool on) { S().neverSleep = on; }
bool Application::NeverSleep() { return S().neverSleep; }
void Application::renderFrameInterval(int n) { S().renderInterval = n < 1 ? 1 : n; }
int Application::renderFrameInterval() { return S().renderInterval; }
const std::string& Application::dataPath() { return S().dataPath; }
void Application::dataPath(std::string path) { S().dataPath = std::move(path); }

// ---------------------------------------------------------------- scenes

void SceneManager::Register(const std::string& name, Builder build) { S().scenes[name] = std::move(build); }
bool SceneManager::Has(const std::string& name) { return S().scenes.count(name) > 0; }
// Just notes the name, because the caller is usually a hook of the scene to be unloaded. The load
// happens at the end of the frame, and the last call in a frame wins.
void SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Error("LoadScene: no scene named '" + name + "'");
        return;
    }
    S().pendingScene = name;
}
const std::string& SceneManager::ActiveScene() { return S().activeScene; }

void Runtime::LoadSceneNow(const std::string& name) {
    auto& s = S();
    auto it = s.scenes.find(name);
    if (it == s.scenes.end()) {
        Log::Error("LoadScene: no scene named '" + name + "'");
        return;
    }
    // unload everything not marked to survive
    auto roots = s.roots;
    // Walks a copy, as DestroyNow takes each root out of the list.
    for (auto& r : roots)
        if (!r->dontDestroyOnLoad()) DestroyNow(*r);
    s.activeScene = name;
    // While the depth is above zero, attached components queue up instead of waking. Guard keeps a
    // throwing build from skipping the decrement, and what it had built so far is still woken.
    ++s.buildDepth;
    Guard("scene build", it->second);
    if (--s.buildDepth == 0) FlushBuild();
}

void Runtime::FlushBuild() {
    // everything the build added, on new roots and on survivors alike: every
    // wake before any enable, and every enable before any start
    auto pending = std::exchange(S().buildPending, {});
    std::vector<Component*> comps;
    comps.reserve(pending.size());
    for (auto& h : pending) {
        Component* c = h.Get();
        // Components under a detached root belong to a template and must not wake.
        if (c && c->owner_ && !c->owner_->Root()->IsDetached()) comps.push_back(c);
    }
    // A component may have been queued by both OnAttached and OnEnteredScene; sorting puts
    // duplicates side by side for unique and sets the wake order.
    std::sort(comps.begin(), comps.end(), TreeBefore);
    comps.erase(std::unique(comps.begin(), comps.end()), comps.end());
    WakeAndEnable(std::vector<Handle<Component>>(comps.begin(), comps.end()));
}

// Takes handles because an Awake may destroy components later in the list. Those on inactive
// objects wake too, but the second loop does not enable them.
void Runtime::WakeAndEnable(std::vector<Handle<Component>> comps) {
    for (auto& h : comps) {
        Component* c = h.Get();
        if (!c || c->dying_ || c->owner_->Root()->IsDetached()) continue;
        Wake(*c);
    }
    for (auto& h : comps)
        if (Component* c = h.Get()) OnEnabledChanged(*c);
}

void Runtime::Wake(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so an Awake that throws or leads back here does not run twice.
    c.awoken_ = true;
    Guard(c.TypeName(), [&c] { c.Awake(); });
}

// ---------------------------------------------------------------- templates

std::shared_ptr<GameObject> BuildTemplate(const std::string& name, const std::function<void(GameObject& root)>& build) {
    // The root stays detached, so the flush below drops its components and the template's hooks
    // never run; they run on its clones.
    auto root = GameObject::CreateDetached(name);
    ++S().buildDepth;
    Runtime::Guard("template build", [&] { build(*root); });
    if (--S().buildDepth == 0) Runtime::FlushBuild();
    return root;
}

void Templates::Register(const std::string& path, Builder build) { S().templateBuilders[path] = std::move(build); }

// Builds on the first request and keeps the result until Reset. An unknown path gives null.
GameObject* Templates::Get(const std::string& path) {
    auto& s = S();
    if (auto it = s.templateCache.find(path); it != s.templateCache.end()) return it->second.get();
    auto b = s.templateBuilders.find(path);
    if (b == s.templateBuilders.end()) return nullptr;
    // "UI/Popup" gives "Popup". Without a slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    auto root = BuildTemplate(name, b->second);
    s.templateCache[path] = root;
    return root.get();
}

// ---------------------------------------------------------------- clone

struct CloneContext {
    // Handles that registered themselves while this context was current.
    std::unordered_set<HandleBase*> handles;
    static thread_local CloneContext* current;

    // Points every registered handle whose target was copied at the copy.
    void Remap(const Runtime::CloneMap& map) {
        // A handle to something inside the original tree ends up pointing at its counterpart in
        // the copy; one to an object outside is not in the map and keeps its target.
        for (HandleBase* h : handles) {
            auto target = h->ref_.lock();
            if (!target) continue;
            auto it = map.find(target.get());
            if (it != map.end()) h->ref_ = it->second;
        }
    }
};
thread_local CloneContext* CloneContext::current = nullptr;

void HandleBase::RegisterForRemap() {
    if (CloneContext::current) CloneContext::current->handles.insert(this);
}

// A temporary handle that dies during cloning must leave the set, or Remap would follow a dangling
// pointer.
HandleBase::~HandleBase() {
    if (CloneContext::current) CloneContext::current->handles.erase(this);
}

// Copies the object, its components and then its children, noting each original and its copy in
// map. No hook of the lifecycle runs here.
std::shared_ptr<GameObject> Runtime::CloneTree(const GameObject& src, CloneMap& map) {
    std::shared_ptr<GameObject> dst(new GameObject());
    dst->name_ = src.name_;
    dst->tag_ = src.tag_;
    dst->layer_ = src.layer_;
    dst->activeSelf_ = src.activeSelf_;
    // Detached while it is put together; AttachClone clears the flag on the root, and children are
    // cleared as they are inserted.
    dst->detached_ = true;
    dst->transform_.localPosition_ = src.transform_.localPosition_;
    dst->transform_.localRotation_ = src.transform_.localRotation_;
    dst->transform_.localScale_ = src.transform_.localScale_;
    map[&src] = dst;
    dst->components_.reserve(src.components_.size());
    dst->children_.reserve(src.children_.size());
    for (auto& c : src.components_) {
        if (c->IsDestroyed()) continue;
        auto copy = c->CloneComponent();
        copy->owner_ = dst.get();
        // New numbers handed out in the source's order, so the copy's components keep their
        // relative order and count as newly attached.
        copy->order_ = NextComponentOrder();
        dst->components_.push_back(copy);
        map[c.get()] = copy;
    }
    for (auto& ch : src.children_) {
        if (ch->IsDestroyed()) continue;
        auto k = CloneTree(*ch, map);
        k->detached_ = false;
        dst->InsertChild(std::move(k), dst->children_.size());
    }
    return dst;
}

void Runtime::AttachClone(std::shared_ptr<GameObject> copy, GameObject* parent) {
    GameObject* raw = copy.get();
    copy->detached_ = false;
    if (parent && parent->Doomed()) {
        // made inside a tree that is going: it goes with it, never woken
        Log::Warning("Instantiate: '" + raw->name_ + "' made under '" + parent->name_ +
                     "', which is being destroyed");
        Walk(*raw, [](GameObject& g) {
            for (auto& c : g.components_) c->dying_ = c->destroyed_ = true;
            g.dying_ = g.destroyed_ = true;
        });
    }
    if (parent) parent->InsertChild(std::move(copy), parent->children_.size());
    else RegisterRoot(std::move(copy));
    // A clone placed under a template or a dying tree gets no Awake or OnEnable.
    if (raw->Doomed() || raw->Root()->IsDetached()) return;
    OnEnteredScene(*raw);
}

void Runtime::OnEnteredScene(GameObject& obj) {
    // Gathers the whole subtree before the first hook runs, since hooks may change it.
    std::vector<Handle<Component>> comps;
    Read(obj, [&](const GameObject& g) {
        for (auto& c : g.components_)
            if (!c->IsDestroyed()) comps.emplace_back(c.get());
    });
    auto& pending = S().buildPending;
    if (Building()) pending.insert(pending.end(), comps.begin(), comps.end());
    else WakeAndEnable(std::move(comps));
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    CloneContext ctx;
    // Saved and restored so that an Instantiate nested in the copying of another does not lose the
    // outer context.
    CloneContext* prev = CloneContext::current;
    CloneContext::current = &ctx;
    Runtime::CloneMap map;
    std::size_t entries = 0;
    // Counts objects and components first, so the map does not rehash while it fills.
    Read(original, [&](const GameObject& g) { entries += 1 + g.components().size(); });
    map.reserve(entries);
    std::shared_ptr<GameObject> copy;
    try {
        copy = Runtime::CloneTree(original, map);
    } catch (...) {
        CloneContext::current = prev;
        throw;
    }
    CloneContext::current = prev;
    // Must come before AttachClone, which may run Awake and OnEnable: those hooks have to see
    // handles that already point into the copy.
    ctx.Remap(map);
    GameObject* raw = copy.get();
    Runtime::AttachClone(std::move(copy), parent);
    return raw;
}

// ---------------------------------------------------------------- destroy

namespace {

void PushTimed(std::vector<DueItem>& heap, DueItem item) {
    heap.push_back(std::move(item));
    std::push_heap(heap.begin(), heap.end(), LaterFirst{});
}

// Holds the target weakly, so a delayed destroy does not keep alive something that goes earlier.
// The current frame is recorded to keep it from running before the next one.
void ScheduleDestroy(std::weak_ptr<Object> target, float delay) {
    auto& s = S();
    PushTimed(s.timed, {s.scaled + delay, ++s.seq, s.frame, DueItem::D, nullptr, 0, std::move(target)});
    ++s.delayedDestroys;
}

}  // namespace

// Null and already destroyed objects are ignored. Without a delay the hooks run inside this call,
// and just the memory waits for the end of the frame.
void Destroy(GameObject* obj, float delay) {
    if (!obj || obj->IsDestroyed()) return;
    if (delay > 0) {
        ScheduleDestroy(obj->weak_from_this(), delay);
        return;
    }
    Runtime::DestroyNow(*obj);
}

void Destroy(Component* comp, float delay) {
    if (!comp || comp->IsDestroyed()) return;
    if (delay > 0) {
        ScheduleDestroy(comp->weak_from_this(), delay);
        return;
    }
    Runtime::DestroyNow(*comp);
}

void Runtime::DestroyNow(GameObject& obj) {
    // A hook that destroys its own tree again comes back here and must not repeat the work.
    if (obj.destroyed_ || obj.dying_) return;
    std::vector<GameObject*> objs;
    Walk(obj, [&](GameObject& g) {
        // Marks the whole tree before any hook runs, so each hook sees all of it as going.
        g.dying_ = true;
        objs.push_back(&g);
    });
    std::vector<Component*> comps;
    for (auto* g : objs)
        for (auto& c : g->components()) comps.push_back(c.get());
    for (auto* c : comps) {
        c->dying_ = true;
        // Routines and delayed calls stop before OnDisable and OnDestroy.
        StopAllRoutinesOf(*c);
        CancelInvokes(*c, nullptr);
    }
    for (auto* c : comps)
        if (c->enableCalled_) {
            // Cleared before the hook, so a nested change of state cannot call OnDisable a second
            // time. The frame lists are updated first as well, so a walk in progress passes over
            // it.
            c->enableCalled_ = false;
            SyncLists(*c);
            Guard(c->TypeName(), [c] { c->OnDisable(); });
        }
    for (auto* c : comps)
        if (c->awoken_) Guard(c->TypeName(), [c] { c->OnDestroy(); });
    // the tree as it is now: nothing leaves a dying tree, and what its hooks
    // made in it was born destroyed
    Walk(obj, [](GameObject& g) {
        for (auto& c : g.components_) {
            StopAllRoutinesOf(*c);  // anything the hooks started
            CancelInvokes(*c, nullptr);
            c->dying_ = c->destroyed_ = true;
            c->enableCalled_ = false;
            SyncLists(*c);
        }
        g.dying_ = g.destroyed_ = true;
    });

    // detach; memory goes at the end of the frame
    if (GameObject* p = obj.parent_) {
        // The tree loses its owner here, and Bury takes over the reference until the graveyard is
        // cleared.
        if (auto sp = p->RemoveChild(obj)) Bury(std::move(sp));
        obj.parent_ = nullptr;
    } else if (auto sp = DetachRoot(obj)) {
        Bury(std::move(sp));
    }
}

void Runtime::DestroyNow(Component& c) {
    if (c.destroyed_ || c.dying_) return;
    c.dying_ = true;
    StopAllRoutinesOf(c);
    CancelInvokes(c, nullptr);
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        SyncLists(c);
        Guard(c.TypeName(), [&c] { c.OnDisable(); });
    }
    if (c.awoken_) Guard(c.TypeName(), [&c] { c.OnDestroy(); });
    // Again, because OnDisable and OnDestroy may have started routines or delayed calls.
    StopAllRoutinesOf(c);
    CancelInvokes(c, nullptr);
    c.destroyed_ = true;
    SyncLists(c);
    if (GameObject* g = c.owner_) {
        auto& list = g->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& x) { return x.get() == &c; });
        if (it != list.end()) {
            // Shared ownership passes to the graveyard before the erase; otherwise a component
            // destroying itself would be freed while its own method is still running.
            Bury(*it);
            list.erase(it);
        }
    }
}

void Runtime::Bury(std::shared_ptr<Object> o) { S().graveyard.push_back(std::move(o)); }

void Runtime::RegisterRoot(std::shared_ptr<GameObject> root) {
    auto& roots = S().roots;
    root->sib_ = roots.size();
    roots.push_back(std::move(root));
}

std::shared_ptr<GameObject> Runtime::DetachRoot(GameObject& root) {
    auto& roots = S().roots;
    std::size_t i = root.sib_;
    // sib_ normally gives the place at once; the search covers an index that does not match, and a
    // root not in the list gives null.
    if (i >= roots.size() || roots[i].get() != &root) {
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &root; });
        if (it == roots.end()) return nullptr;
        i = static_cast<std::size_t>(it - roots.begin());
    }
    auto sp = std::move(roots[i]);
    roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(i));
    // Roots after the gap moved down by one.
    for (std::size_t k = i; k < roots.size(); ++k) roots[k]->sib_ = k;
    return sp;
}

int Runtime::RootIndex(const GameObject& root) {
    auto& roots = S().roots;
    std::size_t i = root.sib_;
    // Something that is not a listed root reports 0.
    return i < roots.size() && roots[i].get() == &root ? static_cast<int>(i) : 0;
}

void Runtime::MoveRoot(GameObject& root, int index) {
    auto& roots = S().roots;
    std::size_t from = root.sib_;
    if (from >= roots.size() || roots[from].get() != &root) return;  // detached or gone
    // The index is clamped. Moving A to 2 in A, B, C, D gives B, C, A, D, and just places 0 to 2
    // need new numbers.
    std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(roots.size()) - 1));
    if (at == from) return;
    auto self = std::move(roots[from]);
    roots.erase(roots.begin() + static_cast<std::ptrdiff_t>(from));
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    for (std::size_t k = std::min(from, at); k <= std::max(from, at); ++k) roots[k]->sib_ = k;
    // The frame lists follow tree order, so they have to be sorted again.
    OrderChanged(root.activeInHierarchy());
}

std::vector<GameObject*> Runtime::Roots() {
    std::vector<GameObject*> out;
    for (auto& r : S().roots)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

void Runtime::AddSystem(Phase phase, std::function<void()> fn) { S().systems[phase].push_back(std::move(fn)); }

bool Runtime::Building() { return S().buildDepth > 0; }

// ---------------------------------------------------------------- lifecycle

void Runtime::OnAttached(Component& c) {
    // Waits for the end of the build, so that Awake sees the finished tree and not half of it.
    if (Building()) {
        S().buildPending.emplace_back(&c);
        return;
    }
    GameObject* g = c.gameObject();
    if (!g || g->Root()->IsDetached()) return;
    Wake(c);
    OnEnabledChanged(c);
}

// Compares what the component should be with the last hook it got, so repeated calls do nothing
// and OnEnable and OnDisable strictly alternate. Before Awake it does nothing.
void Runtime::OnEnabledChanged(Component& c) {
    if (!c.awoken_ || c.IsDestroyed() || c.dying_) return;
    bool live = Live(c);
    if (live && !c.enableCalled_) {
        // Set before the hook: an OnEnable that disables its own component comes back here, finds
        // the flag set and gets its OnDisable.
        c.enableCalled_ = true;
        SyncLists(c);
        Guard(c.TypeName(), [&c] { c.OnEnable(); });
    } else if (!live && c.enableCalled_) {
        c.enableCalled_ = false;
        SyncLists(c);
        Guard(c.TypeName(), [&c] { c.OnDisable(); });
    }
}

void Runtime::OnActiveChanged(GameObject& obj, bool nowActive) {
    // parent's components before the children's, in pre-order
    std::vector<Handle<Component>> comps;
    // A std::function so that the lambda can call itself. Handles are collected first because the
    // hooks below may destroy components or move objects.
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        for (auto& c : g.components_)
            if (!c->IsDestroyed()) comps.emplace_back(c.get());
        for (auto& k : g.children_)
            if (k->activeSelf_) collect(*k);  // a child with its own flag off stays off
    };
    collect(obj);
    for (auto& h : comps) {
        Component* c = h.Get();
        if (!c) continue;
        // a hook may have turned the tree back meanwhile (an OnDisable that
        // reactivates it): act on the state the last change left
        if (!nowActive && !c->gameObject()->activeInHierarchy()) StopAllRoutinesOf(*c);
        OnEnabledChanged(*c);
    }
}

// ---------------------------------------------------------------- frame lists

uint64_t Runtime::NextComponentOrder() { return ++S().componentOrder; }

void Runtime::OrderChanged(bool live) {
    // a move of something not live can only matter to a list being walked,
    // which may keep its components' old slots until the walk ends
    for (auto& l : S().lists)
        if (live || l.walking) l.reorder = true;
}

// Pre-order over the roots; components of one object in attach order.
bool Runtime::TreeBefore(const Component* ca, const Component* cb) {
    const GameObject* a = ca->owner_;
    const GameObject* b = cb->owner_;
    // Within one object the attach order decides.
    if (a == b) return ca->order_ < cb->order_;
    int da = 0, db = 0;
    for (const GameObject* g = a->parent_; g; g = g->parent_) ++da;
    for (const GameObject* g = b->parent_; g; g = g->parent_) ++db;
    // Lifts the deeper one to the other's depth. With a as child 1 and b under child 0 of the same
    // root, b climbs to child 0, the parents are equal and 1 < 0 is false, so a comes later.
    for (; da > db; --da) {
        a = a->parent_;
        if (a == b) return false;  // b is an ancestor of a
    }
    for (; db > da; --db) {
        b = b->parent_;
        // An ancestor runs before what is under it.
        if (b == a) return true;
    }
    // Climbs both until they are siblings. Two roots both have a null parent, so the loop ends
    // there too and sib_ compares their places among the roots.
    while (a->parent_ != b->parent_) {
        a = a->parent_;
        b = b->parent_;
    }
    return a->sib_ < b->sib_;
}

// Live, of a class with that hook, and for starts not yet started.
bool Runtime::InList(const Component& c, int list) {
    // hooks_ has one bit per list, set for the hooks the class has.
    return c.enableCalled_ && !c.dying_ && !c.destroyed_ && (c.hooks_ & (1u << list)) &&
           (list != detail::kStartList || !c.started_);
}

void Runtime::Join(Component& c, int list) {
    if (c.slots_[list] >= 0) return;  // still there (left during this walk)
    auto& l = S().lists[list];
    // Appended past the sorted part; PrepareList puts it in order before the next walk.
    c.slots_[list] = static_cast<int32_t>(l.items.size());
    l.items.push_back(&c);
    // No walk is running, or the component was attached after the walk began and waits for the
    // next one.
    if (l.walking != 1 || c.order_ > l.epoch) return;
    // where the walk now is; one that destroyed itself no longer has a place
    const Component* at = l.current;
    // With no current place to compare against, the newcomer is taken as lying ahead.
    if (at && (at->dying_ || at->destroyed_)) at = nullptr;
    // One behind the current component has missed its turn in this walk. One ahead goes into
    // joiners in tree order, since the walk does not look at items appended after it began.
    if (!at || TreeBefore(at, &c))
        l.joiners.insert(std::upper_bound(l.joiners.begin(), l.joiners.end(), &c, TreeBefore), &c);
}

void Runtime::Leave(Component& c, int list) {
    int32_t slot = c.slots_[list];
    if (slot < 0) return;
    auto& l = S().lists[list];
    // Asks for a Compact later; removing the item now would shift the indices under a running
    // walk.
    l.holes = true;
    if (l.walking && !c.dying_ && !c.destroyed_) return;  // may come back in this walk, in its place
    // A dying component is cleared at once, so the walk does not touch it again.
    l.items[static_cast<std::size_t>(slot)] = nullptr;
    c.slots_[list] = -1;
    if (l.walking) std::erase(l.joiners, &c);
}

// Clears the slots unconditionally, even in the middle of a walk, so no list keeps a pointer to
// this component.
void Runtime::Forget(Component& c) {
    for (int i = 0; i < detail::kHookListCount; ++i) {
        int32_t slot = c.slots_[i];
        if (slot < 0) continue;
        auto& l = S().lists[i];
        l.items[static_cast<std::size_t>(slot)] = nullptr;
        l.holes = true;
        c.slots_[i] = -1;
        std::erase(l.joiners, &c);
        // Join compares newcomers with current and would otherwise read a component that is gone.
        if (l.current == &c) l.current = nullptr;
    }
}

void Runtime::SyncLists(Component& c) {
    // Classes without frame hooks leave here. For the rest, the call may be repeated freely: Join
    // and Leave do nothing when the slot already agrees.
    if (!(c.hooks_ & detail::kFrameListMask)) return;
    for (int l = 0; l < detail::kHookListCount; ++l) {
        if (InList(c, l)) Join(c, l);
        else Leave(c, l);
    }
}

// Squeezes out cleared slots and components that left during a walk, keeping the order of the
// rest. Must not run during a walk, as it shifts indices.
void Runtime::Compact(int list) {
    auto& l = S().lists[list];
    auto& items = l.items;
    std::size_t w = 0, keptSorted = 0;
    for (std::size_t r = 0; r < items.size(); ++r) {
        Component* c = items[r];
        if (!c) continue;
        if (!InList(*c, list)) {
            c->slots_[list] = -1;
            continue;
        }
        // The sorted part shrinks by what it lost: 5 items with 3 sorted and index 1 empty become
        // 4 items with 2 sorted.
        if (r < l.sorted) ++keptSorted;
        c->slots_[list] = static_cast<int32_t>(w);
        items[w++] = c;
    }
    items.resize(w);
    l.sorted = keptSorted;
    l.holes = false;
}

void Runtime::PrepareList(int list) {
    auto& l = S().lists[list];
    if (l.walking) return;  // a nested frame: walk it as it stands
    if (l.holes) Compact(list);
    auto& items = l.items;
    bool moved = false;
    if (l.reorder) {
        // A move may have put anything out of place, so the sorted part cannot be relied on.
        std::sort(items.begin(), items.end(), TreeBefore);
        l.reorder = false;
        moved = true;
    } else if (l.sorted < items.size()) {
        // Sorts just the newcomers and merges them: with 100 items in order and 2 appended, 2 are
        // sorted and one merge follows.
        auto mid = items.begin() + static_cast<std::ptrdiff_t>(l.sorted);
        std::sort(mid, items.end(), TreeBefore);
        std::inplace_merge(items.begin(), mid, items.end(), TreeBefore);
        moved = true;
    }
    l.sorted = items.size();
    // Slots must match the new positions before a hook can lead to Leave.
    if (moved)
        for (std::size_t i = 0; i < items.size(); ++i) items[i]->slots_[list] = static_cast<int32_t>(i);
}

template <class Visit>
void Runtime::WalkList(int list, Visit&& visit) {
    PrepareList(list);
    auto& l = S().lists[list];
    if (l.walking) {
        // re-entered from a hook: a plain pass over what is there
        for (std::size_t i = 0, n = l.items.size(); i < n; ++i)
            if (Component* c = l.items[i]) visit(c);
        return;
    }
    ++l.walking;
    // Components numbered above this were attached during the walk and are left to the next one.
    l.epoch = S().componentOrder;
    // Fixed here: items appended later lie past n and reach this walk just through joiners. Access
    // is by index because an append may reallocate the vector.
    const std::size_t n = l.items.size();
    for (std::size_t i = 0;; ++i) {
        Component* next = nullptr;
        if (i < n && !(next = l.items[i])) continue;
        // Runs the joiners that belong before the next item. Past the end next is null, so the
        // remaining ones all run. The front is read afresh each round, as a visit may add or
        // remove joiners.
        while (!l.joiners.empty() && (!next || TreeBefore(l.joiners.front(), next))) {
            Component* j = l.joiners.front();
            l.joiners.erase(l.joiners.begin());
            l.current = j;
            visit(j);
        }
        if (i >= n) break;
        if (!(next = l.items[i])) continue;  // gone while the joiners ran
        l.current = next;
        visit(next);
    }
    l.current = nullptr;
    l.joiners.clear();
    --l.walking;
    if (l.holes) Compact(list);
}

void Runtime::RunList(int list, void (Component::*hook)(), const char* what) {
    WalkList(list, [hook, what](Component* c) {
        // A slot may still hold a component disabled during this walk, hence the Live check. The
        // started_ check keeps every frame hook behind Start, so a new component skips the fixed
        // steps that come before the starts of its first frame.
        if (!c->started_ || !Live(*c)) return;
        Guarded(what, [c, hook] { (c->*hook)(); });
    });
}

void Runtime::RunStarts() {
    WalkList(detail::kStartList, [](Component* c) {
        if (c->started_ || !c->awoken_ || !Live(*c)) return;
        // Set before Start, so one that throws is not repeated; the sync then takes the component
        // out of the start list.
        c->started_ = true;
        SyncLists(*c);
        Guarded(c->TypeName(), [c] { c->Start(); });
    });
}

// ---------------------------------------------------------------- routines

namespace detail {

// Keeps the count of a component's unfinished routines, which lets StopRoutines return without
// scanning the list for the many components that have none.
struct ComponentAccess {
    static void Started(Component& c) { ++c.routines_; }
    static void Ended(Component& c) {
        if (c.routines_ > 0) --c.routines_;
    }
    static bool HasRoutines(const Component& c) { return c.routines_ > 0; }
};

void BeginWait(Routine::handle_type h, WaitInfo w) {
    RoutineState* st = h.promise().state;
    auto& s = S();
    w.frame = s.frame;
    // The number ties the queued entry to this one wait. The next wait gets another, and the old
    // entry then fails Current and is dropped.
    w.seq = ++s.seq;
    if (!st) return;
    // The innermost frame is the one to resume, and where freeing the chain has to begin.
    st->leaf = h;
    st->wait = std::move(w);
    const WaitInfo& on = st->wait;
    switch (on.kind) {
        case WaitKind::Frame: s.frameWaits.push_back({0, on.seq, on.frame, DueItem::R, st->shared_from_this()}); break;
        case WaitKind::Seconds:
            PushTimed(s.timed, {on.target, on.seq, on.frame, DueItem::R, st->shared_from_this()});
            break;
        case WaitKind::Realtime:
            PushTimed(s.realtime, {on.target, on.seq, on.frame, DueItem::R, st->shared_from_this()});
            break;
        case WaitKind::EndOfFrame:
            s.endOfFrameWaits.push_back({0, on.seq, on.frame, DueItem::R, st->shared_from_this()});
            break;
        case WaitKind::Until:
        case WaitKind::Routine:
            // A routine going from one polled wait to another is still listed, so the flag avoids
            // a second entry. Inserting by id keeps the list in start order.
            if (!st->polled) {
                st->polled = true;
                auto at = std::lower_bound(s.polled.begin(), s.polled.end(), st->id,
                                           [](const auto& x, uint64_t id) { return x->id < id; });
                s.polled.insert(at, st->shared_from_this());
            }
            break;
        case WaitKind::None: break;
    }
}

}  // namespace detail

void WaitForSeconds::await_suspend(Routine::handle_type h) const {
    WaitInfo w{WaitKind::Seconds};
    // Started at 2.0 with 0.5 seconds it is due at 2.5 on the scaled clock, so it stands still
    // while the scale is 0.
    w.target = S().scaled + seconds;
    detail::BeginWait(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Routine::handle_type h) const {
    WaitInfo w{WaitKind::Realtime};
    w.target = Time::unscaledTimeAsDouble() + seconds;
    detail::BeginWait(h, std::move(w));
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    RoutineState* st = p.state;
    if (p.error) {
        // The error is kept for Resume, which logs it and ends the whole chain; the awaiting
        // routine does not get to catch it.
        if (st && !st->error) st->error = p.error;
        return std::noop_coroutine();
    }
    if (p.parent && st) {
        st->leaf = p.parent;
        st->next = p.parent;  // the caller goes on in this same step
    }
    // Returning to the engine's loop, instead of resuming the parent here, keeps the native stack
    // flat.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(handle_type awaiting) noexcept {
    RoutineState* st = awaiting.promise().state;
    auto& p = h_.promise();
    p.state = st;
    p.parent = awaiting;
    p.awaiter = this;
    // Without an engine record there is no loop to return to, so control passes straight to the
    // nested frame.
    if (!st) return h_;
    st->leaf = h_;
    // Drops the wait of an earlier step, so no queued entry can match this routine.
    st->wait = {};
    st->next = h_;  // the nested routine's first step runs now, from the engine's loop
    return std::noop_coroutine();
}

namespace detail {

void DestroyChain(Routine::handle_type h) {
    while (h) {
        auto& p = h.promise();
        // Read before the destroy, because the promise lives inside the frame being freed.
        auto parent = p.parent;
        if (p.awaiter) p.awaiter->Release();  // so freeing the parent does not free it again
        h.destroy();
        h = parent;
    }
}

}  // namespace detail

// Nothing to rethrow: when a nested routine throws, its caller is never resumed.
void Routine::await_resume() {}

bool Coroutine::IsRunning() const {
    auto s = state_.lock();
    // A record that has already been freed counts as ended.
    return s && !s->finished;
}

void Coroutine::await_suspend(Routine::handle_type h) const {
    WaitInfo w{WaitKind::Routine};
    w.other = state_;
    detail::BeginWait(h, std::move(w));
}

namespace {

// Must not be called while a step is executing, since it frees the frames. Callers set
// stopRequested instead, and Resume ends the routine after the step.
void Finish(const std::shared_ptr<RoutineState>& st) {
    if (st->finished) return;
    // Set before the frames are freed, because destructors of their locals may call back in here.
    st->finished = true;
    S().routinesFinished = true;
    if (Component* owner = st->owner.Get()) detail::ComponentAccess::Ended(*owner);
    if (st->root) {
        // Taken out of the record so that its destructor does not free the chain again.
        auto root = std::exchange(st->root, {});
        auto leaf = std::exchange(st->leaf, {});
        st->next = {};
        detail::DestroyChain(leaf ? leaf : root);
    }
}

void LogRoutineError(RoutineState& st) {
    try {
        std::rethrow_exception(st.error);
    } catch (const std::exception& e) {
        Log::Error("routine " + (st.name.empty() ? std::string("<anonymous>") : st.name) + " of " +
                   (st.ownerRaw ? st.ownerRaw->TypeName() : "?") + ": " + e.what());
    } catch (...) {
        Log::Error("routine " + st.name + ": unknown exception");
    }
}

void Resume(const std::shared_ptr<RoutineState>& st) {
    // Ended, already executing, or without a frame: resuming a coroutine that is not suspended is
    // undefined.
    if (st->finished || st->running || !st->leaf) return;
    if (st->stopRequested) {
        Finish(st);
        return;
    }
    st->wait = {};
    st->running = true;
    // one step: nested routines starting and ending hand over through `next`
    for (auto h = st->leaf; h;) {
        st->next = {};
        h.resume();
        // When A awaits B and B awaits C, and none of them waits for time, the loop runs A, B, C,
        // B, A, one resume deep throughout. An empty next means the routine now waits or has
        // ended.
        h = st->error ? Routine::handle_type{} : std::exchange(st->next, {});
    }
    st->running = false;
    if (st->error) {
        LogRoutineError(*st);
        Finish(st);
    } else if (!st->root || st->root.done() || st->stopRequested) {
        Finish(st);
    }
}

}  // namespace

Coroutine Runtime::StartRoutine(Component& owner, Routine r, std::string name) {
    if (!r.Valid()) return {};
    GameObject* g = owner.gameObject();
    // The object must be active, but the component itself may be disabled. On refusal r goes out
    // of scope and frees the frame unrun.
    if (owner.IsDestroyed() || owner.dying_ || !g || !g->activeInHierarchy()) {
        Log::Warning("Coroutine " + (name.empty() ? std::string("<anonymous>") : name) +
                     " couldn't be started because the game object '" + (g ? g->name() : std::string("?")) +
                     "' is inactive");
        return {};
    }
    auto st = std::make_shared<RoutineState>();
    st->owner = Handle<Component>(&owner);
    st->ownerRaw = &owner;
    st->name = std::move(name);
    st->id = ++S().ids;
    st->root = r.Release();
    st->leaf = st->root;
    // A plain pointer is enough, as the record owns the frame. Nested frames receive it when they
    // are awaited.
    st->root.promise().state = st.get();
    // Listed before the first step, so a stop called from within that step finds it.
    S().routines.push_back(st);
    detail::ComponentAccess::Started(owner);
    Resume(st);
    return Coroutine(st);
}

void Runtime::StopRoutines(Component& owner, const std::string* name, const Coroutine* one) {
    if (!detail::ComponentAccess::HasRoutines(owner)) return;
    // A handle whose routine is gone gives null, which equals no entry, so nothing is stopped.
    std::shared_ptr<RoutineState> target = one ? one->State().lock() : nullptr;
    // the routines there are now; a stop may start more (they run on), and
    // nothing leaves the list before the frame's routine pass ends
    auto& all = S().routines;
    const std::size_t n = all.size();
    for (std::size_t i = 0; i < n; ++i) {
        const RoutineState& peek = *all[i];
        if (peek.finished || peek.ownerRaw != &owner) continue;
        if (one && all[i] != target) continue;
        if (name && peek.name != *name) continue;
        std::shared_ptr<RoutineState> st = all[i];  // the list may grow while it ends
        // A routine stopping itself cannot free the frame it is executing in; Resume does so when
        // the step ends.
        if (st->running) st->stopRequested = true;
        else Finish(st);
    }
}

void Runtime::StopAllRoutinesOf(Component& owner) { StopRoutines(owner, nullptr, nullptr); }

// ---------------------------------------------------------------- invokes

void Runtime::ScheduleInvoke(Component& owner, const std::string& name, float delay, float rate) {
    auto& s = S();
    if (owner.IsDestroyed() || owner.dying_) return;
    // A rate of 0 or less makes it a single call.
    InvokeEntry e{++s.ids, Handle<Component>(&owner), &owner, name, s.scaled + delay, rate, s.frame, ++s.seq};
    PushTimed(s.timed, {e.due, e.seq, e.frame, DueItem::I, nullptr, e.id, {}});
    s.invokes.emplace(e.id, std::move(e));
}

void Runtime::CancelInvokes(Component& owner, const std::string* name) {
    auto& s = S();
    // The heap entries stay behind and are dropped when they surface, since their id is no longer
    // found.
    if (s.invokes.empty()) return;
    std::erase_if(s.invokes,
                  [&](const auto& kv) { return kv.second.ownerRaw == &owner && (!name || kv.second.name == *name); });
}

bool Runtime::HasInvoke(const Component& owner, const std::string& name) {
    for (auto& [id, e] : S().invokes)
        if (e.ownerRaw == &owner && e.name == name) return true;
    return false;
}

// ---------------------------------------------------------------- main queue

void Runtime::Post(std::function<void()> fn) {
    // May be called from other threads. The function runs early in the next frame, or in the one
    // after when it is posted from a queued function.
    auto& s = S();
    std::lock_guard lock(s.queueMutex);
    s.queue.push_back(std::move(fn));
}

// ---------------------------------------------------------------- frame

namespace {

// The frame test keeps a timed wait from ending in the frame it began, even at zero seconds. The
// margin of 1e-6 keeps rounding from delaying a wait by a whole frame.
bool WaitDue(const WaitInfo& w, int64_t frame, double now) {
    switch (w.kind) {
        case WaitKind::Frame: return w.frame < frame;
        case WaitKind::Seconds: return w.frame < frame && now >= w.target - 1e-6;
        case WaitKind::Realtime: return w.frame < frame && Time::unscaledTimeAsDouble() >= w.target - 1e-6;
        case WaitKind::Until: return false;  // polled by the caller
        case WaitKind::Routine: {
            auto o = w.other.lock();
            // No frame test here, so the waiting routine goes on in the same pass in which the
            // other one ended.
            return !o || o->finished;
        }
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void FireInvoke(uint64_t id) {
    auto& s = S();
    auto it = s.invokes.find(id);
    if (it == s.invokes.end()) return;
    InvokeEntry& e = it->second;
    // Copied, because the entry is erased below or may be cancelled by the call itself.
    Handle<Component> owner = e.owner;
    std::string name = e.name;
    if (e.rate > 0) {
        // Counts from the planned time, not from now, so late frames do not add up: due at 1.0
        // with rate 0.5 and fired at 1.01, it comes next at 1.5. With a rate shorter than a frame
        // it still fires once a frame.
        e.due += e.rate;
        e.frame = s.frame;
        e.seq = ++s.seq;
        // Queued again before the call, so that the call can cancel its own repeat.
        PushTimed(s.timed, {e.due, e.seq, e.frame, DueItem::I, nullptr, e.id, {}});
    } else {
        s.invokes.erase(it);
    }
    Component* c = owner.Get();
    if (!c) return;
    const MethodEntry* m = c->Methods().Find(name);
    if (!m) {
        Log::Warning("Invoke: " + std::string(c->TypeName()) + " has no operation '" + name + "'");
        return;
    }
    Runtime::Guard(name.c_str(), [&] { m->call(*c, {}); });
}

// Still waiting on what the entry was made for.
bool Current(const DueItem& d) {
    switch (d.kind) {
        // A routine that was resumed or began another wait has a different seq.
        case DueItem::R: return !d.routine->finished && d.routine->wait.seq == d.seq;
        case DueItem::I: {
            auto it = S().invokes.find(d.id);
            return it != S().invokes.end() && it->second.seq == d.seq;
        }
        case DueItem::D: return true;
    }
    return false;
}

// Moves what is due at `clock` from the heap to `items`; `stamp` (when not
// negative) is the due time the items run at.
void TakeDue(std::vector<DueItem>& heap, double clock, int64_t frame, double stamp, std::vector<DueItem>& items) {
    auto& s = S();
    std::vector<DueItem> later;
    while (!heap.empty() && clock >= heap.front().due - 1e-6) {
        std::pop_heap(heap.begin(), heap.end(), LaterFirst{});
        DueItem d = std::move(heap.back());
        heap.pop_back();
        if (!Current(d)) continue;
        if (d.frame >= frame) {
            // Set aside until the loop ends; pushed straight back, it would surface again and the
            // loop would not finish.
            later.push_back(std::move(d));
            continue;
        }
        if (d.kind == DueItem::D) --s.delayedDestroys;
        // Unscaled due times lie on another clock and cannot be ordered against scaled ones, so
        // they take the current scaled time.
        if (stamp >= 0) d.due = stamp;
        items.push_back(std::move(d));
    }
    for (auto& d : later) PushTimed(heap, std::move(d));
}

// Drops the entries whose waits have moved on once they outnumber the live ones.
void Prune(std::vector<DueItem>& heap, std::size_t live) {
    // 600 entries with 250 live are pruned, with 400 live they are not. Small heaps are left
    // alone, as stale entries go when they surface anyway.
    if (heap.size() < 256 || heap.size() < 2 * live) return;
    std::erase_if(heap, [](const DueItem& d) { return !Current(d); });
    // Erasing breaks the heap order, so it is rebuilt.
    std::make_heap(heap.begin(), heap.end(), LaterFirst{});
}

void DropFinished() {
    auto& s = S();
    if (!s.routinesFinished) return;
    s.routinesFinished = false;
    std::erase_if(s.routines, [](auto& st) { return st->finished; });
}

void RunDue() {
    auto& s = S();
    // Time and frame are fixed for the pass. What is due is collected first, then sorted and run,
    // so anything scheduled while running waits for a later frame.
    const double now = s.scaled;
    const int64_t frame = s.frame;
    std::vector<DueItem> items;
    // predicates first, in start order; a copy, since a predicate may start
    // or stop routines (those it starts wait for the next frame)
    if (!s.polled.empty()) {
        const auto polled = s.polled;
        for (auto& st : polled) {
            if (st->finished || st->running) continue;
            if (st->wait.kind == WaitKind::Until) {
                // A predicate is first asked in the frame after its wait began.
                if (st->wait.frame >= frame) continue;
                bool done = false;
                try {
                    done = st->wait.until && st->wait.until();
                } catch (...) {
                    // a predicate that throws ends its routine (its waiters resume below)
                    if (!st->finished) {
                        st->error = std::current_exception();
                        LogRoutineError(*st);
                        Finish(st);
                    }
                    continue;
                }
                // Asked again, since the predicate may have stopped its own routine.
                if (done && !st->finished) items.push_back({now, st->wait.seq, frame, DueItem::R, st});
            } else if (st->wait.kind == WaitKind::Routine && WaitDue(st->wait, frame, now)) {
                items.push_back({now, st->wait.seq, frame, DueItem::R, st});
            }
        }
    }
    if (!s.frameWaits.empty()) {
        auto waits = std::exchange(s.frameWaits, {});
        for (auto& w : waits) {
            if (!Current(w)) continue;
            if (w.frame < frame) {
                // Frame waits count as due now, so a timed item due at 1.99 runs before them when
                // the time is 2.0.
                w.due = now;
                items.push_back(std::move(w));
            } else {
                s.frameWaits.push_back(std::move(w));
            }
        }
    }
    TakeDue(s.timed, now, frame, -1, items);
    TakeDue(s.realtime, Time::unscaledTimeAsDouble(), frame, now, items);
    std::sort(items.begin(), items.end(),
              [](const DueItem& a, const DueItem& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& it : items) {
        switch (it.kind) {
            case DueItem::R:
                // still waiting on what made it due
                if (!it.routine->finished && it.routine->wait.seq == it.seq) Resume(it.routine);
                break;
            case DueItem::I: FireInvoke(it.id); break;
            case DueItem::D:
                // An expired target was freed already and needs nothing.
                if (auto o = it.target.lock()) {
                    if (auto* g = dynamic_cast<GameObject*>(o.get())) Runtime::DestroyNow(*g);
                    else if (auto* c = dynamic_cast<Component*>(o.get())) Runtime::DestroyNow(*c);
                }
                break;
        }
    }
    // routines waiting on one that ended in this pass resume in the same pass
    for (int guard = 0; guard < 10000 && !s.polled.empty(); ++guard) {
        std::vector<std::shared_ptr<RoutineState>> ready;
        for (auto& st : s.polled)
            if (!st->finished && !st->running && st->wait.kind == WaitKind::Routine && WaitDue(st->wait, frame, now))
                ready.push_back(st);
        if (ready.empty()) break;
        for (auto& st : ready) Resume(st);
    }
    // Routines that ended or wait on something else leave the list, and clearing the flag lets
    // BeginWait add them again.
    std::erase_if(s.polled, [](const auto& st) {
        const bool keep = !st->finished && (st->wait.kind == WaitKind::Until || st->wait.kind == WaitKind::Routine);
        if (!keep) st->polled = false;
        return !keep;
    });
    DropFinished();
    // Counting every routine and delayed call overestimates what this heap needs, so pruning errs
    // towards leaving it alone.
    Prune(s.timed, s.routines.size() + s.invokes.size() + s.delayedDestroys);
    Prune(s.realtime, s.routines.size());
}

void RunEndOfFrame() {
    auto& s = S();
    if (!s.endOfFrameWaits.empty()) {
        // what waits now, in start order; a wait begun in this pass is for the next frame
        auto waits = std::exchange(s.endOfFrameWaits, {});
        std::vector<std::shared_ptr<RoutineState>> ready;
        for (auto& w : waits)
            if (Current(w) && !w.routine->running) ready.push_back(std::move(w.routine));
        // The entries stand in the order the waits began; sorting by id gives the order in which
        // the routines were started.
        std::sort(ready.begin(), ready.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
        for (auto& st : ready)
            if (st->wait.kind == WaitKind::EndOfFrame) Resume(st);
    }
    DropFinished();
}

void RunSystems(Phase p) {
    auto it = S().systems.find(p);
    if (it == S().systems.end()) return;
    // A copy, so a system that adds another does not disturb the loop; the new one runs from the
    // next pass on.
    auto list = it->second;
    for (auto& fn : list) Runtime::Guard("engine system", fn);
}

}  // namespace

void Runtime::OneFrame() {
    auto& s = S();
    // 1. clocks
    if (s.pendingScale != s.scale) {
        // Starts a new segment at the present time, so the new scale applies from this frame on
        // and not to time already passed.
        s.segStartTime = s.scaled;
        s.segStartFrame = s.frame;
        s.scale = s.pendingScale;
    }
    ++s.frame;
    // Multiplied out from the segment start instead of summed, to keep rounding from building up.
    // If the scale became 0.5 at frame 10, frame 14 lies 4 × 0.5 = 2 frame lengths after that
    // point.
    s.scaled = s.segStartTime + static_cast<double>(s.frame - s.segStartFrame) * Time::kFrame * s.scale;
    // 2. main-thread queue
    std::deque<std::function<void()>> queue;
    {
        std::lock_guard lock(s.queueMutex);
        // Swapped out so the functions run without the lock; one that calls Post would otherwise
        // deadlock.
        queue.swap(s.queue);
    }
    for (auto& fn : queue) Runtime::Guard("main-thread queue", fn);
    // 3. fixed steps
    s.fixedAccum += Time::kFrame * s.scale;
    // May run several times in a frame or not at all, with the rest carried over; at scale 0
    // nothing accumulates. The small margin keeps rounding from putting a step off by a frame.
    while (s.fixedAccum >= Time::kFixedStep - 1e-9) {
        s.fixedAccum -= Time::kFixedStep;
        RunList(detail::kFixedUpdateList, &Component::FixedUpdate, "FixedUpdate");
        RunSystems(Phase::Physics);
    }
    // 4. input
    Input::BeginFrame();
    RunSystems(Phase::Input);
    // 5. pending starts
    RunStarts();
    // 6. updates
    RunList(detail::kUpdateList, &Component::Update, "Update");
    // 7. routines and delayed calls
    RunDue();
    // 8. animation
    RunSystems(Phase::Animation);
    // 9. late updates
    RunList(detail::kLateUpdateList, &Component::LateUpdate, "LateUpdate");
    // 10. GUI
    DebugButtons::BeginPass();
    RunList(detail::kGUIList, &Component::OnGUI, "OnGUI");
    DebugButtons::EndPass();
    // 11. render
    RunSystems(Phase::Render);
    // 12. end of frame
    RunEndOfFrame();
    // 13. free, load, quit
    s.graveyard.clear();
    if (!s.pendingScene.empty()) {
        // Taken before the load, so a LoadScene called by the build is kept for the next frame.
        // The old scene's objects are buried after the clear above and are freed at the end of
        // that frame.
        std::string name = std::exchange(s.pendingScene, {});
        Runtime::LoadSceneNow(name);
    }
    if (s.quit && !s.quitHandled) {
        // The quit hooks run once, and Step and RunUntil advance no further after that.
        s.quitHandled = true;
        auto comps = ComponentsPreOrder();
        std::vector<Handle<Component>> handles(comps.begin(), comps.end());
        for (auto& h : handles)
            if (Component* c = h.Get()) Runtime::Guard("OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

void Runtime::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (S().quitHandled) return;
        OneFrame();
    }
}

bool Runtime::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    // Asks before each frame and once more after the last, so with maxFrames 0 the predicate is
    // still asked once.
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        if (S().quitHandled) return pred();
        OneFrame();
    }
    return pred();
}

void Runtime::SetPaused(bool paused) {
    // Reaches inactive and disabled components too; the handles skip those destroyed by an earlier
    // hook.
    auto comps = ComponentsPreOrder();
    std::vector<Handle<Component>> handles(comps.begin(), comps.end());
    for (auto& h : handles)
        if (Component* c = h.Get()) Guard("OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Runtime::SetFocus(bool focused) {
    auto comps = ComponentsPreOrder();
    std::vector<Handle<Component>> handles(comps.begin(), comps.end());
    for (auto& h : handles)
        if (Component* c = h.Get()) Guard("OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
}

// Returns to frame 0 with no objects, routines or delayed calls. Registered scenes, template
// builders and systems stay, and the id, seq and component order counters go on counting.
void Runtime::Reset() {
    auto& s = S();
    DebugButtons::Reset();
    auto roots = s.roots;
    // Comes before the clearing, because the OnDisable and OnDestroy hooks still use the state and
    // what they schedule has to be cleared as well.
    for (auto& r : roots) DestroyNow(*r);
    for (auto& st : s.routines) Finish(st);
    s.routines.clear();
    s.routinesFinished = false;
    s.invokes.clear();
    s.timed.clear();
    s.realtime.clear();
    s.delayedDestroys = 0;
    s.frameWaits.clear();
    s.endOfFrameWaits.clear();
    s.polled.clear();
    s.templateCache.clear();
    s.graveyard.clear();
    s.roots.clear();
    for (int i = 0; i < detail::kHookListCount; ++i) {
        auto& l = s.lists[i];
        // A component that outlives the reset must not keep an index into a list that is now
        // empty.
        for (Component* c : l.items)
            if (c) c->slots_[i] = -1;
        l = {};
    }
    s.buildPending.clear();
    {
        std::lock_guard lock(s.queueMutex);
        s.queue.clear();
    }
    s.frame = 0;
    s.scaled = 0;
    s.segStartTime = 0;
    s.segStartFrame = 0;
    s.scale = s.pendingScale = 1;
    s.fixedAccum = 0;
    s.activeScene.clear();
    s.pendingScene.clear();
    s.quit = s.quitHandled = false;
    s.targetFps = -1;
    s.neverSleep = false;
    s.renderInterval = 1;
    s.dataPath.clear();
    Input::Reset();
}

}  // namespace engine
