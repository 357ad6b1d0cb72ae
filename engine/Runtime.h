#pragma once
// The main loop on the virtual clock: frame order, time, routines, delayed
// calls, scenes, templates, destruction, the main-thread queue and the app's
// pause and quit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

// Frame phases where other engine modules plug in their per-frame work.
enum class Phase { Input, Physics, Animation, Render };

class Time {
public:
    static constexpr double kFrame = 1.0 / 30.0;
    static constexpr double kFixedStep = 0.02;

    // Scaled game time at the start of the current frame.
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
    static int64_t frameCount();
    static float timeScale();
    static void timeScale(float s);  // takes effect from the next frame
};

class Application {
public:
    static void targetFrameRate(int fps);
    static int targetFrameRate();
    static void Quit();
    static bool QuitRequested();
    static void NeverSleep(bool on);
    static bool NeverSleep();
    static void renderFrameInterval(int n);
    static int renderFrameInterval();
    // The app's source project folder, where it runs from one (a development
    // setting); empty elsewhere.
    static const std::string& dataPath();
    static void dataPath(std::string path);
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder build);
    static bool Has(const std::string& name);
    // Loads at the end of the frame.
    static void LoadScene(const std::string& name);
    static const std::string& ActiveScene();
};

// Template builders registered by resource path ("Prefabs/...").
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;
    static void Register(const std::string& path, Builder build);
    // The inert template tree, built on first use and kept for the whole
    // run (scene loads included), so a pointer to it never goes stale.
    static GameObject* Get(const std::string& path);
};

// Builds an inert tree: components are configured but not woken.
std::shared_ptr<GameObject> BuildTemplate(const std::string& name, const std::function<void(GameObject& root)>& build);

// Deep copy of a tree; references inside the copied tree point into the copy.
// Wake and enable run inside the call.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
template <class T>
T* Instantiate(const T& component, GameObject* parent = nullptr);

// Destroys at once (hooks run, handles go absent); memory is freed at the end
// of the frame. A delay is in scaled time and cannot be cancelled.
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* comp, float delay = 0);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

class Runtime {
public:
    // Runs n whole frames.
    static void Step(int frames = 1);
    // Steps until pred holds (checked before each frame) or maxFrames ran.
    static bool RunUntil(const std::function<bool()>& pred, int maxFrames);
    // Destroys every object and pending work and resets the clock (tests).
    static void Reset();
    // Loads a scene now (outside a frame: the start of a run or a test).
    static void LoadSceneNow(const std::string& name);

    // From any thread; run at the start of the next frame, in order.
    static void Post(std::function<void()> fn);

    static std::vector<GameObject*> Roots();
    static void AddSystem(Phase phase, std::function<void()> fn);

    // Platform calls.
    static void SetPaused(bool paused);
    static void SetFocus(bool focused);

    // Runs a call at an entry point: an exception is logged, never escapes.
    static bool Guard(const char* where, const std::function<void()>& fn);

    // Internal plumbing used by components and objects.
    static Coroutine StartRoutine(Component& owner, Routine r, std::string name);
    static void StopRoutines(Component& owner, const std::string* name, const Coroutine* one);
    static void StopAllRoutinesOf(Component& owner);
    static void ScheduleInvoke(Component& owner, const std::string& name, float delay, float rate);
    static void CancelInvokes(Component& owner, const std::string* name);
    static bool HasInvoke(const Component& owner, const std::string& name);
    static bool Building();
    // The end of the outermost build: wakes what it added.
    static void FlushBuild();
    // A component added to an object: wakes and enables it, or during a
    // build keeps it for the wake at the build's end.
    static void OnAttached(Component& c);
    static void OnActiveChanged(GameObject& obj, bool nowActive);
    static void OnEnabledChanged(Component& c);
    // A tree that was detached is now in the scene: it wakes and enables as
    // a clone does.
    static void OnEnteredScene(GameObject& obj);
    // The tree order changed (a move or a sibling change) around an object
    // that is live, or not.
    static void OrderChanged(bool live);
    // A component going away takes itself off the frame lists.
    static void Forget(Component& c);
    static uint64_t NextComponentOrder();
    static int RootIndex(const GameObject& root);
    static void MoveRoot(GameObject& root, int index);
    static void DestroyNow(GameObject& obj);
    static void DestroyNow(Component& c);
    static void RegisterRoot(std::shared_ptr<GameObject> root);
    static std::shared_ptr<GameObject> DetachRoot(GameObject& root);
    static void Bury(std::shared_ptr<Object> o);
    using CloneMap = std::unordered_map<const Object*, std::shared_ptr<Object>>;
    static std::shared_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map);
    static void AttachClone(std::shared_ptr<GameObject> copy, GameObject* parent);

private:
    static void OneFrame();
    // Frame lists: each holds the live components whose class overrides
    // its hook, in tree order (pre-order over the roots, then attach order).
    static void SyncLists(Component& c);
    static bool InList(const Component& c, int list);
    static void Join(Component& c, int list);
    static void Leave(Component& c, int list);
    static void Compact(int list);
    static void PrepareList(int list);
    template <class Visit>
    static void WalkList(int list, Visit&& visit);
    static void RunList(int list, void (Component::*hook)(), const char* what);
    static void RunStarts();
    static void Wake(Component& c);
    static void WakeAndEnable(std::vector<Handle<Component>> comps);
    static bool TreeBefore(const Component* a, const Component* b);
};

template <class T>
T* Instantiate(const T& component, GameObject* parent) {
    GameObject* copy = Instantiate(*component.gameObject(), parent);
    // the copied component sits at the same index on the copied root
    const auto& src = component.gameObject()->components();
    for (std::size_t i = 0; i < src.size(); ++i)
        if (src[i].get() == &component) return static_cast<T*>(copy->components()[i].get());
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* r : Runtime::Roots()) {
        auto part = r->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (GameObject* r : Runtime::Roots())
        if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace engine
