/*
 * Plays keyframed clips on game objects: each frame it samples the curves of running states into
 * component properties and sends the clip events that came due. Play and OnEnable put an Animation
 * on a shared playing list, and StepAll advances its entries and then drops the finished ones.
 * Resolve turns a state's curves into setters, found through a binder table or a component's
 * fields and kept in curve order. Event handlers may stop, restart or destroy the animation, so
 * stepping rechecks the state after each message, using a play counter to recognise a restart.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// ---------------------------------------------------------------- clips

void AnimationClip::SetCurve(const std::string& path, const std::string& type, const std::string& propertyName,
                             AnimationCurve curve) {
    // The length only grows: replacing a 2 second curve with a 1 second one leaves the clip at 2
    // seconds.
    length = std::max(length, curve.EndTime());
    for (auto& b : curves)
        if (b.path == path && b.type == type && b.propertyName == propertyName) {
            b.curve = std::move(curve);
            return;
        }
    curves.push_back({path, type, propertyName, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // Keeps the list sorted by time. The upper bound puts an event after others with the same
    // time, so ties fire in the order they were added.
    auto it = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(it, std::move(e));
}

// ---------------------------------------------------------------- properties

namespace {

using Binders = std::map<std::pair<std::string, std::string>, AnimatedBinder, std::less<>>;

// One axis of a transform vector, read and written through its accessors.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
AnimatedBinder TransformAxis(int axis) {
    // The setter reads the whole vector, changes one axis and writes it back, so separate curves
    // for x, y and z do not overwrite each other.
    return [axis](GameObject& target) -> AnimatedSetter {
        // A handle rather than a reference, because the setter is kept across frames and the
        // object may be destroyed meanwhile. The write is then skipped.
        Handle<GameObject> h(&target);
        return [h, axis](float v) {
            GameObject* g = h.Get();
            if (!g) return;
            Transform& t = g->transform();
            Vector3 cur = (t.*Get)();
            (axis == 0 ? cur.x : axis == 1 ? cur.y : cur.z) = v;
            (t.*Set)(cur);
        };
    };
}

// A value of the first component of class T (or derived) on the target.
template <class T>
AnimatedBinder OfComponent(std::function<void(T&, float)> set) {
    // The search runs once, at binding; later writes go straight to the component found. With no
    // live match the binder returns an empty setter, which Resolve reports as missing.
    return [set](GameObject& target) -> AnimatedSetter {
        for (const auto& c : target.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                Handle<Component> h(t);
                // The static cast holds because the handle was made from a T.
                return [h, set](float v) {
                    if (Component* live = h.Get()) set(static_cast<T&>(*live), v);
                };
            }
        return {};
    };
}

// One axis of a rect's 2D vector.
template <Vector2 (RectTransform::*Get)() const, void (RectTransform::*Set)(Vector2)>
AnimatedBinder RectAxis(int axis) {
    return OfComponent<RectTransform>([axis](RectTransform& r, float v) {
        Vector2 cur = (r.*Get)();
        (axis == 0 ? cur.x : cur.y) = v;
        (r.*Set)(cur);
    });
}

// The four channels of a graphic's colour.
template <class T>
void AddColor(Binders& b, const std::string& type) {
    // Member pointers let one setter body serve all four channels; each write leaves the other
    // three as they are.
    static constexpr float Color::*kChannels[] = {&Color::r, &Color::g, &Color::b, &Color::a};
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i)
        b[{type, std::string("m_Color.") + names[i]}] = OfComponent<T>([ch = kChannels[i]](T& g, float v) {
            Color c = g.color();
            c.*ch = v;
            g.color(c);
        });
}

Binders MakeBuiltins() {
    Binders b;
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        std::string a = axes[i];
        b[{"Transform", "m_LocalPosition." + a}] = TransformAxis<&Transform::localPosition, &Transform::localPosition>(i);
        b[{"Transform", "m_LocalScale." + a}] = TransformAxis<&Transform::localScale, &Transform::localScale>(i);
        b[{"Transform", "localEulerAnglesRaw." + a}] =
            TransformAxis<&Transform::localEulerAngles, &Transform::localEulerAngles>(i);
        // a UI object's clips name its transform by its rect
        for (const char* p : {"m_LocalPosition.", "m_LocalScale.", "localEulerAnglesRaw."})
            b[{"RectTransform", p + a}] = b[{"Transform", p + a}];
    }
    // the screens' clips move and size rects and fade graphics
    for (int i = 0; i < 2; ++i) {
        std::string a = axes[i];
        b[{"RectTransform", "m_AnchoredPosition." + a}] =
            RectAxis<&RectTransform::anchoredPosition, &RectTransform::anchoredPosition>(i);
        b[{"RectTransform", "m_SizeDelta." + a}] = RectAxis<&RectTransform::sizeDelta, &RectTransform::sizeDelta>(i);
    }
    AddColor<Graphic>(b, "Graphic");
    AddColor<Image>(b, "Image");
    AddColor<RawImage>(b, "RawImage");
    AddColor<Text>(b, "Text");
    return b;
}

Binders& TheBinders() {
    // Built on first use, so Register can be called from another file's static initialiser without
    // depending on initialisation order.
    static Binders b = MakeBuiltins();
    return b;
}

}  // namespace

// A new binder replaces an existing entry, built-in ones included, and an empty binder removes it.
// Setters already bound keep working as before until their state is resolved again.
void AnimatedProperties::Register(const std::string& type, const std::string& propertyName, AnimatedBinder binder) {
    auto key = std::make_pair(type, propertyName);
    if (binder) TheBinders()[key] = std::move(binder);
    else TheBinders().erase(key);
}

Component* AnimatedProperties::FirstOf(GameObject& target, const std::function<bool(Component&)>& match) {
    for (const auto& c : target.components())
        if (!c->IsDestroyed() && match(*c)) return c.get();
    return nullptr;
}

// The find function runs once here, while set runs on every write as long as the component is
// alive.
AnimatedSetter AnimatedProperties::BindComponent(GameObject& target, const std::function<Component*(GameObject&)>& find,
                                                 const std::function<void(Component&, float)>& set) {
    Component* c = find(target);
    if (!c) return {};
    Handle<Component> h(c);
    return [h, set](float v) {
        if (Component* live = h.Get()) set(*live, v);
    };
}

AnimatedSetter AnimatedProperties::Bind(GameObject& target, std::string_view type, std::string_view propertyName) {
    auto& binders = TheBinders();
    // A table entry has the last word: if its binder returns an empty setter, the field lookup
    // below is not tried.
    if (auto it = binders.find(std::make_pair(std::string(type), std::string(propertyName))); it != binders.end())
        return it->second(target);
    // a field of the first component of that class
    Component* c = FirstOf(target, [&](Component& x) { return x.TypeName() == type; });
    if (!c) return {};
    // The setter keeps this raw pointer, so the field table must outlive every setter bound from
    // it.
    const FieldEntry* f = c->Fields().Find(propertyName);
    if (!f) return {};
    Handle<Component> h(c);
    return [h, f](float v) {
        if (Component* live = h.Get()) f->set(*live, v);
    };
}

// ---------------------------------------------------------------- states

float AnimationState::normalizedTime() const {
    // Looping time is not wrapped, so 5 seconds into a 2 second clip reads as 2.5. A clip without
    // length reads as 0 instead of dividing by zero.
    float len = length();
    return len > 0 ? time / len : 0.0f;
}

void AnimationState::normalizedTime(float t) { time = t * length(); }

// ---------------------------------------------------------------- the playing list

namespace {

struct Playing {
    std::vector<Handle<Animation>> list;
    bool systemAdded = false;
};

Playing& ThePlaying() {
    static Playing p;
    return p;
}

}  // namespace

Animation::Animation(const Animation& o) : Component(o), clip(o.clip) {
    // the copy plays the same clips from the same times; its setters bind to
    // its own objects on its first step
    for (const auto& s : o.states_) {
        // Clips are shared with the original, while each state is a new object. Setters are not
        // copied, because their handles point at the original's objects.
        auto c = std::make_unique<AnimationState>();
        c->time = s->time;
        c->speed = s->speed;
        c->wrapMode = s->wrapMode;
        c->name_ = s->name_;
        c->clip_ = s->clip_;
        c->enabled_ = s->enabled_;
        c->fresh_ = s->fresh_;
        states_.push_back(std::move(c));
    }
}

// An animation that has just been stopped still counts until the next StepAll removes it; a
// disabled one drops out at once.
int Animation::PlayingCount() {
    int n = 0;
    for (auto& h : ThePlaying().list)
        if (Animation* a = h.Get(); a && a->listed_) ++n;
    return n;
}

void Animation::List() {
    if (!isActiveAndEnabled() || !isPlaying()) return;
    // Two flags are needed: listed_ says the animation wants stepping, inList_ that the vector
    // holds an entry for it. Disabling and re-enabling before the next clean-up only sets listed_
    // again, so no second entry makes it step twice per frame.
    listed_ = true;
    if (inList_) return;
    auto& p = ThePlaying();
    if (!p.systemAdded) {
        p.systemAdded = true;
        Runtime::AddSystem(Phase::Animation, &Animation::StepAll);
    }
    inList_ = true;
    p.list.emplace_back(this);
}

void Animation::StepAll() {
    auto& p = ThePlaying();
    const float dt = Time::deltaTime();
    auto list = p.list;  // events may start or stop others
    for (auto& h : list) {
        Animation* a = h.Get();
        if (!a || !a->listed_ || !a->isActiveAndEnabled()) continue;
        Runtime::Guard("Animation", [&] { a->Advance(dt); });
    }
    // Removal waits until the loop is over. Clearing both flags lets a later List call add the
    // animation again.
    std::erase_if(p.list, [](const Handle<Animation>& h) {
        Animation* a = h.Get();
        if (a && a->listed_ && a->isPlaying()) return false;
        if (a) a->listed_ = a->inList_ = false;
        return true;
    });
}

void Animation::OnEnable() { List(); }

// The states stay enabled and keep their time, so OnEnable resumes playback where it was. The
// entry itself is removed by StepAll.
void Animation::OnDisable() { listed_ = false; }

// ---------------------------------------------------------------- playing

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& newName) {
    if (!c) {
        Log::Warning("Animation.AddClip: no clip for '" + newName + "' on " + name());
        return;
    }
    // The existing state object is reused, so pointers to it stay valid. It is stopped, and its
    // setters must be resolved again because they match the old clip's curves by index.
    if (AnimationState* s = Find(newName)) {
        StopState(*s);
        s->clip_ = c;
        s->wrapMode = c->wrapMode;
        s->resolved_ = s->warned_ = false;
        return;
    }
    auto s = std::make_unique<AnimationState>();
    s->name_ = newName;
    s->wrapMode = c->wrapMode;
    s->clip_ = std::move(c);
    states_.push_back(std::move(s));
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& stateName) const {
    AnimationState* s = Find(stateName);
    return s ? s->clip_ : nullptr;
}

AnimationState* Animation::Find(std::string_view stateName) const {
    for (const auto& s : states_)
        if (s->name_ == stateName) return s.get();
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    // If a state with this name already exists, that state plays, even when it holds a different
    // clip.
    if (!Find(clip->name)) AddClip(clip, clip->name);
    return Play(clip->name);
}

bool Animation::Play(const std::string& stateName) {
    AnimationState* target = Find(stateName);
    if (!target) {
        Log::Warning("Animation.Play: no clip '" + stateName + "' on " + name());
        return false;
    }
    for (auto& s : states_)
        if (s.get() != target) StopState(*s);
    // Playing a state that is already running does not restart it; only the other states are
    // stopped. A time set on a stopped state beforehand is kept and becomes the starting point.
    if (!target->enabled_) {
        target->enabled_ = true;
        target->fresh_ = true;
        target->resolved_ = false;
        ++target->play_;
    }
    List();
    return true;
}

void Animation::StopState(AnimationState& s) {
    // The count changes only when a run really ends, which is how an event loop in progress
    // notices the stop.
    if (s.enabled_) ++s.play_;
    s.enabled_ = false;
    s.fresh_ = false;
    s.time = 0;
}

void Animation::Stop() {
    for (auto& s : states_) StopState(*s);
}

void Animation::Stop(const std::string& stateName) {
    if (AnimationState* s = Find(stateName)) StopState(*s);
}

void Animation::Rewind() {
    for (auto& s : states_) {
        s->time = 0;
        // Marking the state fresh makes the next step show the start again and fire events placed
        // at time 0.
        if (s->enabled_) s->fresh_ = true;
    }
}

void Animation::Rewind(const std::string& stateName) {
    if (AnimationState* s = Find(stateName)) {
        s->time = 0;
        if (s->enabled_) s->fresh_ = true;
    }
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled_) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& stateName) const {
    AnimationState* s = Find(stateName);
    return s && s->enabled_;
}

// ---------------------------------------------------------------- stepping

bool Animation::Resolve(AnimationState& s) {
    s.setters_.clear();
    GameObject* self = gameObject();
    if (!self || !s.clip_) return false;
    std::string missing;
    for (const auto& b : s.clip_->curves) {
        GameObject* target = self;
        if (!b.path.empty()) {
            // The path is looked up from this object's own transform; an empty path means the
            // object itself.
            Transform* t = self->transform().Find(b.path);
            target = t ? t->gameObject() : nullptr;
        }
        AnimatedSetter set = target ? AnimatedProperties::Bind(*target, b.type, b.propertyName) : AnimatedSetter{};
        // The size check stops the message from growing without limit when a clip has many
        // unmatched curves.
        if (!set && missing.size() < 200) missing += " " + (b.path.empty() ? "" : b.path + ":") + b.type + "." + b.propertyName;
        // Empty setters are stored too, since Sample pairs setters with curves by index.
        s.setters_.push_back(std::move(set));
    }
    if (!missing.empty() && !s.warned_) {
        s.warned_ = true;
        Log::Warning("Animation '" + s.name_ + "' on " + self->name() + ": nothing to animate for" + missing);
    }
    s.resolved_ = true;
    return true;
}

void Animation::Sample(AnimationState& s, float localTime) {
    const auto& curves = s.clip_->curves;
    // The second bound matters when a shared clip gained curves after this state was resolved: the
    // extra ones are ignored until the next Resolve.
    for (std::size_t i = 0; i < curves.size() && i < s.setters_.size(); ++i) {
        if (!s.setters_[i]) continue;
        float v = curves[i].curve.Evaluate(localTime);
        // A NaN or infinite result is dropped, leaving the property at its last value.
        if (std::isfinite(v)) s.setters_[i](v);
    }
}

// The enabled flag alone would miss a handler that stops and replays the state. With the counter
// at 3, Stop makes it 4 and Play makes it 5, so the old run is recognised as over.
bool Animation::StillPlaying(const AnimationState& s, uint64_t play) const {
    return !IsDestroyed() && s.enabled_ && s.play_ == play && isActiveAndEnabled();
}

// Normally the range excludes its start, so steps from 0 to 0.5 and from 0.5 to 1 fire an event at
// 0.5 once. The inclusive form serves the start of a play or cycle. Returns false once this run
// has ended, and the caller must then leave the state alone.
bool Animation::FireEvents(AnimationState& s, float from, float to, bool inclusive) {
    // the clip is held so that an event replacing it cannot free the list
    std::shared_ptr<AnimationClip> clipRef = s.clip_;
    const uint64_t play = s.play_;
    for (const auto& e : clipRef->events) {
        bool due = inclusive ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!due) continue;
        GameObject* g = gameObject();
        if (!g) return false;
        if (!g->SendMessage(e.functionName, e.arg))
            Log::Warning("Animation event '" + e.functionName + "' of '" + s.name_ + "' on " + g->name() +
                         " has no receiver");
        if (!StillPlaying(s, play)) return false;
    }
    return true;
}

void Animation::Advance(float dt) {
    // a copy: events may add clips to this animation
    std::vector<AnimationState*> playing;
    for (auto& s : states_)
        if (s->enabled_) playing.push_back(s.get());
    for (AnimationState* sp : playing) {
        if (IsDestroyed() || !isActiveAndEnabled()) return;
        AnimationState& s = *sp;
        if (!s.enabled_ || !s.clip_) continue;
        if (!s.resolved_) Resolve(s);
        const uint64_t play = s.play_;
        const float len = std::max(0.0f, s.clip_->length);
        const bool loop = s.wrapMode == WrapMode::Loop && len > 0;
        const bool clamp = s.wrapMode == WrapMode::ClampForever;

        if (s.fresh_) {
            // the first frame of a play shows its start and fires what is due there
            s.fresh_ = false;
            float local = loop ? std::fmod(std::max(0.0f, s.time), len) : std::clamp(s.time, 0.0f, len);
            Sample(s, local);
            if (!FireEvents(s, local, local, true)) continue;
            // A clip of length 0 that neither loops nor clamps shows its single pose, fires its
            // events at 0 and stops here in the same frame.
            if (!loop && !clamp && s.time >= len) StopState(s);
            continue;
        }

        const float t0 = s.time;
        const float t1 = t0 + dt * s.speed;
        // Stored before any event fires, so handlers read the new time and a rewind made by one is
        // not overwritten.
        s.time = t1;
        if (loop) {
            Sample(s, std::fmod(std::max(0.0f, t1), len));
            // A paused or reversed loop still updates the pose but fires no events.
            if (t1 <= t0 || t1 <= 0) continue;
            // events of every cycle crossed; a very long step skips whole cycles
            float from = std::fmod(std::max(0.0f, t0), len);
            float left = t1 - std::max(0.0f, t0);
            // With a length of 1 and 100.25 left, this becomes 1.25, so only the last stretch
            // fires its events. At most 64 lengths remain, which stays well under the cycle limit
            // below.
            if (left > len * 64) left = std::fmod(left, len) + len;
            bool ok = true;
            // For a length of 2 and a step from 1.5 to 2.5, the first pass fires events after 1.5
            // up to 2, then those at 0. The second pass fires those after 0 up to 0.5, and nothing
            // is left.
            for (int cycles = 0; ok && left > 0 && cycles < 130; ++cycles) {
                float end = std::min(len, from + left);
                ok = FireEvents(s, from, end, false);
                if (end <= from) break;  // a step below the clock's resolution
                left -= end - from;
                if (ok && left > 0) {
                    ok = FireEvents(s, 0, 0, true);
                    from = 0;
                }
            }
            continue;
        }
        const float local = std::clamp(t1, 0.0f, len);
        // The pose is applied before the events, so handlers see the object as it is at the new
        // time.
        Sample(s, local);
        // Once a clamped state has passed the end, its start time is no longer below the length,
        // so events at the end do not repeat every frame.
        if (t1 > t0 && t0 < len && !FireEvents(s, t0, local, false)) continue;
        if (!StillPlaying(s, play)) continue;
        // A clamped state stays enabled and holds its last pose until it is stopped. The check
        // above keeps this from stopping a new run that a handler started.
        if (t1 >= len && !clamp) StopState(s);
    }
}

ENGINE_NO_METHODS(Animation)

}  // namespace engine
