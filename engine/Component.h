#pragma once
// Components: lifecycle hooks, the per-class table of operations callable by
// name (messages, delayed calls, routines started by name) and the routine and
// delayed-call API every component has.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Collider2D;

// Argument of a by-name call: none, an int, a float or a text.
using MethodArg = std::variant<std::monostate, int, float, std::string>;

struct MethodEntry {
    std::string name;
    // Plain operation; for a routine this starts it on the component.
    std::function<void(Component&, const MethodArg&)> call;
    // Set when the operation is a routine.
    std::function<Routine(Component&, const MethodArg&)> routine;
};

// Operations of one class; lookups fall back to the base class's table, so a
// derived entry of the same name hides the base's.
class MethodTable {
public:
    MethodTable(const MethodTable* parent, std::vector<MethodEntry> entries)
        : parent_(parent), entries_(std::move(entries)) {}
    const MethodEntry* Find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return parent_ ? parent_->Find(name) : nullptr;
    }

private:
    const MethodTable* parent_;
    std::vector<MethodEntry> entries_;
};

// Fields a clip may write by name: numbers, whole numbers and flags, set
// from the curve's value. Like the operation tables, lookups fall back to the
// base class's table.
struct FieldEntry {
    std::string name;
    std::function<void(Component&, float)> set;
};

class FieldTable {
public:
    FieldTable(const FieldTable* parent, std::vector<FieldEntry> entries)
        : parent_(parent), entries_(std::move(entries)) {}
    const FieldEntry* Find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return parent_ ? parent_->Find(name) : nullptr;
    }

private:
    const FieldTable* parent_;
    std::vector<FieldEntry> entries_;
};

// Whole numbers take the nearest value (a curve may land a hair below a key),
// held to the type's range; a flag is set by any value other than zero.
template <class T, class F>
FieldEntry BindField(std::string name, F T::*member) {
    FieldEntry e;
    e.name = std::move(name);
    e.set = [member](Component& c, float v) {
        F& f = static_cast<T&>(c).*member;
        if constexpr (std::is_same_v<F, bool>) f = v != 0.0f;
        else if constexpr (std::is_same_v<F, float>) f = v;
        else if constexpr (std::is_same_v<F, double>) f = static_cast<double>(v);
        else if constexpr (std::is_integral_v<F>) {
            double r = std::round(static_cast<double>(v));
            const double lo = static_cast<double>(std::numeric_limits<F>::lowest());
            const double hi = static_cast<double>(std::numeric_limits<F>::max());
            f = r <= lo ? std::numeric_limits<F>::lowest() : r >= hi ? std::numeric_limits<F>::max() : static_cast<F>(r);
        }
        else static_assert(sizeof(F) == 0, "an animated field is a number or a flag");
    };
    return e;
}

namespace detail {
int ArgInt(const MethodArg& a);
float ArgFloat(const MethodArg& a);
std::string ArgText(const MethodArg& a);
Coroutine StartRoutineOn(Component& c, Routine r, std::string name);
}  // namespace detail

// Binds a member operation of a component class under a name. Virtual
// operations are called virtually, so overrides are respected.
template <class T, class R, class... A>
MethodEntry BindMethod(std::string name, R (T::*f)(A...)) {
    static_assert(sizeof...(A) <= 1, "by-name operations take at most one argument");
    MethodEntry e;
    e.name = name;
    auto invoke = [f](Component& c, const MethodArg& a) -> R {
        T& self = static_cast<T&>(c);
        if constexpr (sizeof...(A) == 0) {
            (void)a;
            return (self.*f)();
        } else {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            if constexpr (std::is_same_v<Arg, int>) return (self.*f)(detail::ArgInt(a));
            else if constexpr (std::is_same_v<Arg, float>) return (self.*f)(detail::ArgFloat(a));
            else if constexpr (std::is_same_v<Arg, bool>) return (self.*f)(detail::ArgInt(a) != 0);
            else if constexpr (std::is_same_v<Arg, std::string>) return (self.*f)(detail::ArgText(a));
            else static_assert(sizeof(Arg) == 0, "unsupported by-name argument type");
        }
    };
    if constexpr (std::is_same_v<R, Routine>) {
        e.routine = invoke;
        e.call = [invoke, name](Component& c, const MethodArg& a) { detail::StartRoutineOn(c, invoke(c, a), name); };
    } else {
        e.call = [invoke](Component& c, const MethodArg& a) { (void)invoke(c, a); };
    }
    return e;
}

namespace detail {
// The frame lists a component can sit on; Start's list holds components not
// yet started.
enum HookList : int { kStartList, kFixedUpdateList, kUpdateList, kLateUpdateList, kGUIList, kHookListCount };
constexpr unsigned kFrameListMask = (1u << kHookListCount) - 1;
// Event hooks without a frame list, above the list bits: the module that
// raises the event visits only the components whose class overrides it.
constexpr unsigned kTriggerEnter2DHook = 1u << kHookListCount;
struct ComponentAccess;  // the routine bookkeeping in Runtime.cpp
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    Component(const Component& o) : Object(o), enabled_(o.enabled_), hooks_(o.hooks_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual const char* TypeName() const { return "Component"; }
    static const MethodTable& StaticMethods();
    virtual const MethodTable& Methods() const { return StaticMethods(); }
    // Fields clips may animate (none unless the class declares them).
    static const FieldTable& StaticFields();
    virtual const FieldTable& Fields() const { return StaticFields(); }
    // A fresh copy of this component's configuration (templates, Instantiate).
    virtual std::shared_ptr<Component> CloneComponent() const;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void enabled(bool on);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnGUI() {}
    // A 2D shape on this object began to overlap `other` (a shape on another
    // object); called after the physics step that saw it begin.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    bool receivesTriggerEnter2D() const { return (hooks_ & detail::kTriggerEnter2DHook) != 0; }

    // Routines. Starting on an inactive object is refused (logged).
    Coroutine StartCoroutine(Routine r);
    Coroutine StartCoroutine(const std::string& name);
    Coroutine StartCoroutine(const std::string& name, const MethodArg& arg);
    void StopCoroutine(const Coroutine& c);
    void StopCoroutine(const std::string& name);
    // Stops every routine of this component, nested ones included, after the
    // step that is running; routines started after the call run on.
    void StopAllCoroutines();

    // Delayed calls by name in scaled time. They survive deactivation.
    void Invoke(const std::string& name, float delay);
    void InvokeRepeating(const std::string& name, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // Shortcuts to the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* AddComponent();

    // Calls the named operation on this component; false when it has none.
    bool CallMethod(std::string_view name, const MethodArg& arg = {});

private:
    friend class GameObject;
    friend class Runtime;
    friend struct detail::ComponentAccess;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    unsigned hooks_ = 0;         // frame lists and event hooks its class needs (detail::HookMaskOf)
    uint64_t order_ = 0;         // attach order: components of one object run in it
    int32_t slots_[detail::kHookListCount] = {-1, -1, -1, -1, -1};  // index in each frame list
    uint32_t routines_ = 0;      // routines running on it
};

namespace detail {

// Whether T (or a base between it and Component) overrides a hook. A member
// we cannot name from here (not accessible) counts as overridden: the cost of
// a wrong guess is a visit, never a missed call.
template <class T>
constexpr bool kOverridesStart = !requires { requires std::is_same_v<decltype(&T::Start), void (Component::*)()>; };
template <class T>
constexpr bool kOverridesFixedUpdate =
    !requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <class T>
constexpr bool kOverridesUpdate = !requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
constexpr bool kOverridesLateUpdate =
    !requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
template <class T>
constexpr bool kOverridesOnGUI = !requires { requires std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>; };
template <class T>
constexpr bool kOverridesOnTriggerEnter2D =
    !requires { requires std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D*)>; };

// The frame lists a component of class T joins while it is live, and the
// event hooks it overrides. A class with any per-frame hook waits on the
// start list too, since its hooks only run once it has started.
template <class T>
constexpr unsigned HookMaskOf() {
    unsigned m = 0;
    if (kOverridesFixedUpdate<T>) m |= 1u << kFixedUpdateList;
    if (kOverridesUpdate<T>) m |= 1u << kUpdateList;
    if (kOverridesLateUpdate<T>) m |= 1u << kLateUpdateList;
    if (kOverridesOnGUI<T>) m |= 1u << kGUIList;
    if (m || kOverridesStart<T>) m |= 1u << kStartList;
    if (kOverridesOnTriggerEnter2D<T>) m |= kTriggerEnter2DHook;
    return m;
}

}  // namespace detail

}  // namespace engine

// Declares the engine plumbing of a concrete component class.
#define ENGINE_COMPONENT(Self, Base)                                                              \
public:                                                                                           \
    using Super = Base;                                                                           \
    const char* TypeName() const override { return #Self; }                                       \
    std::shared_ptr<::engine::Component> CloneComponent() const override {                        \
        return std::make_shared<Self>(*this);                                                     \
    }                                                                                             \
    static const ::engine::MethodTable& StaticMethods();                                          \
    const ::engine::MethodTable& Methods() const override { return Self::StaticMethods(); }

// For abstract or template bases that add no operations of their own.
#define ENGINE_ABSTRACT_COMPONENT(Self, Base)                                                     \
public:                                                                                           \
    using Super = Base;                                                                           \
    static const ::engine::MethodTable& StaticMethods() { return Base::StaticMethods(); }

// Defines the by-name operation table of a class (in its .cpp).
#define ENGINE_METHOD(Self, m) ::engine::BindMethod(#m, &Self::m)
#define ENGINE_METHODS(Self, ...)                                                                 \
    const ::engine::MethodTable& Self::StaticMethods() {                                          \
        static const ::engine::MethodTable table(&Super::StaticMethods(), {__VA_ARGS__});         \
        return table;                                                                             \
    }
#define ENGINE_NO_METHODS(Self)                                                                   \
    const ::engine::MethodTable& Self::StaticMethods() { return Super::StaticMethods(); }

// Declares, in a component class, the table of fields clips may animate.
#define ENGINE_ANIMATED_FIELDS(Self)                                                              \
public:                                                                                           \
    static const ::engine::FieldTable& StaticFields();                                            \
    const ::engine::FieldTable& Fields() const override { return Self::StaticFields(); }

// Defines that table (in the class's .cpp).
#define ENGINE_FIELD(Self, m) ::engine::BindField(#m, &Self::m)
#define ENGINE_FIELDS(Self, ...)                                                                  \
    const ::engine::FieldTable& Self::StaticFields() {                                            \
        static const ::engine::FieldTable table(&Super::StaticFields(), {__VA_ARGS__});           \
        return table;                                                                             \
    }
