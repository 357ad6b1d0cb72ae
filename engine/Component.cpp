/*
 * Connects a component to the runtime and to its class's method table. Routines, delayed calls and
 * changes of the enabled flag are passed to Runtime with the component itself, while CallMethod
 * and starting a routine by name first look the name up through Methods(). The Arg helpers turn
 * the variant argument of such a call into the parameter type that BindMethod needs.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

namespace detail {

// Floats are cut toward zero, so 2.9 gives 2; text or no argument gives 0. Flag parameters pass
// through here too, which makes 0.5 false.
int ArgInt(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
}
float ArgFloat(const MethodArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0;
}
// Numbers are not formatted: anything but text gives an empty string.
std::string ArgText(const MethodArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}
Coroutine StartRoutineOn(Component& c, Routine r, std::string name) {
    return Runtime::StartRoutine(c, std::move(r), std::move(name));
}

}  // namespace detail

Component::~Component() {
    // One occupied slot is enough to need Forget, which is called at most once.
    for (int32_t slot : slots_)
        if (slot >= 0) {
            Runtime::Forget(*this);
            break;
        }
}

// The root of every lookup chain: its null parent ends the search in Find.
const MethodTable& Component::StaticMethods() {
    static const MethodTable table(nullptr, {});
    return table;
}

const FieldTable& Component::StaticFields() {
    static const FieldTable table(nullptr, {});
    return table;
}

std::shared_ptr<Component> Component::CloneComponent() const {
    throw GameError(std::string("component ") + TypeName() + " cannot be copied");
}

Transform& Component::transform() const {
    if (!owner_) throw GameError("component has no object");
    return owner_->transform();
}

const std::string& Component::name() const {
    // Static, so the returned reference stays valid when there is no owner.
    static const std::string none;
    return owner_ ? owner_->name() : none;
}

void Component::enabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the runtime is told, so code reached from that call reads the new state.
    enabled_ = on;
    Runtime::OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !IsDestroyed() && owner_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine r) { return Runtime::StartRoutine(*this, std::move(r), {}); }

Coroutine Component::StartCoroutine(const std::string& name) { return StartCoroutine(name, {}); }

Coroutine Component::StartCoroutine(const std::string& name, const MethodArg& arg) {
    const MethodEntry* m = Methods().Find(name);
    // An entry without a routine is a plain operation and is refused like an unknown name.
    if (!m || !m->routine) {
        Log::Warning(std::string("StartCoroutine: ") + TypeName() + " has no routine '" + name + "'");
        return {};
    }
    // The name goes along with the routine; the overload taking a Routine passes an empty one.
    return Runtime::StartRoutine(*this, m->routine(*this, arg), name);
}

void Component::StopCoroutine(const Coroutine& c) { Runtime::StopRoutines(*this, nullptr, &c); }
void Component::StopCoroutine(const std::string& name) { Runtime::StopRoutines(*this, &name, nullptr); }
void Component::StopAllCoroutines() { Runtime::StopAllRoutinesOf(*this); }

void Component::Invoke(const std::string& name, float delay) { Runtime::ScheduleInvoke(*this, name, delay, 0); }
void Component::InvokeRepeating(const std::string& name, float delay, float rate) {
    // A rate that is zero, negative or NaN becomes 0, the value Invoke passes.
    Runtime::ScheduleInvoke(*this, name, delay, rate > 0 ? rate : 0);
}
void Component::CancelInvoke() { Runtime::CancelInvokes(*this, nullptr); }
void Component::CancelInvoke(const std::string& name) { Runtime::CancelInvokes(*this, &name); }
bool Component::IsInvoking(const std::string& name) const { return Runtime::HasInvoke(*this, name); }

bool Component::CallMethod(std::string_view name, const MethodArg& arg) {
    const MethodEntry* m = Methods().Find(name);
    if (!m) return false;
    // For a routine entry this starts it on the component.
    m->call(*this, arg);
    return true;
}

}  // namespace engine
