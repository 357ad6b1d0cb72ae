#pragma once
// Legacy animation: clips of keyframed curves on named properties with
// events that call operations by name, played by the `Animation` component.
// One engine system advances every playing animation once per frame in the
// animation phase, in scaled time; animations on inactive objects wait.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;

enum class WrapMode { Default = 0, Once = 1, Loop = 2, ClampForever = 8 };

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    MethodArg arg;  // none, an int, a float or a text
};

// One curve of a clip: which object (a child path from the animated object,
// empty for the object itself), which part of it ("Transform", or a component
// class name) and which property ("m_LocalScale.x", a field name, ...).
struct CurveBinding {
    std::string path;
    std::string type;
    std::string propertyName;
    AnimationCurve curve;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds
    WrapMode wrapMode = WrapMode::Default;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;  // in time order

    // Replaces a curve on the same binding; the clip lasts at least to its last key.
    void SetCurve(const std::string& path, const std::string& type, const std::string& propertyName,
                  AnimationCurve curve);
    void AddEvent(AnimationEvent e);
};

// Writes one animated value; bound once per play to a target object.
using AnimatedSetter = std::function<void(float)>;
// Makes the setter of a property for an object, or an empty one when the
// object lacks what the property writes.
using AnimatedBinder = std::function<AnimatedSetter(GameObject& target)>;

// The named properties clips can write, by binding type and property name.
// "Transform" comes with m_LocalPosition, m_LocalScale and
// localEulerAnglesRaw (each .x, .y, .z). Other modules add theirs (rect
// fields, a graphic's colour) once, before the clips that use them play; a
// component's own fields come from its field table.
class AnimatedProperties {
public:
    static void Register(const std::string& type, const std::string& propertyName, AnimatedBinder binder);
    // A property of the first component of class T (or derived) on the target.
    template <class T>
    static void RegisterComponent(const std::string& type, const std::string& propertyName,
                                  std::function<void(T&, float)> set);
    // "<prefix>.r", ".g", ".b", ".a" of a colour of class T ("m_Color").
    template <class T>
    static void RegisterColor(const std::string& type, const std::string& prefix,
                              std::function<Color(const T&)> get, std::function<void(T&, Color)> set);
    // "<prefix>.x", ".y" of a 2D vector of class T ("m_AnchoredPosition", "m_SizeDelta").
    template <class T>
    static void RegisterVector2(const std::string& type, const std::string& prefix,
                                std::function<Vector2(const T&)> get, std::function<void(T&, Vector2)> set);
    // The setter for a target, or empty when nothing there has the property.
    static AnimatedSetter Bind(GameObject& target, std::string_view type, std::string_view propertyName);

private:
    static AnimatedSetter BindComponent(GameObject& target, const std::function<Component*(GameObject&)>& find,
                                        const std::function<void(Component&, float)>& set);
    static Component* FirstOf(GameObject& target, const std::function<bool(Component&)>& match);
};

class AnimationState {
public:
    const std::string& name() const { return name_; }
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length : 0.0f; }
    float normalizedTime() const;
    void normalizedTime(float t);
    bool enabled() const { return enabled_; }

    float time = 0;  // seconds into the clip
    float speed = 1;
    WrapMode wrapMode = WrapMode::Default;  // the clip's unless changed

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    bool enabled_ = false;
    bool fresh_ = false;      // started or rewound: sample the current time first
    bool resolved_ = false;   // setters bound for this play
    bool warned_ = false;     // missing properties reported once
    uint64_t play_ = 0;       // changes on every start and stop
    std::vector<AnimatedSetter> setters_;
};

class Animation : public Component {
    ENGINE_COMPONENT(Animation, Component)
public:
    Animation() = default;
    Animation(const Animation& o);

    // The default clip, played by Play().
    std::shared_ptr<AnimationClip> clip;

    // Adds a clip under a name; a clip already under that name is replaced.
    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& newName);
    std::shared_ptr<AnimationClip> GetClip(const std::string& stateName) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Plays the default clip, or the named one, stopping the others. A clip
    // already playing goes on from where it is. False without such a clip.
    bool Play();
    bool Play(const std::string& stateName);
    // Stops (and rewinds) every clip, or the named one; the pose stays.
    void Stop();
    void Stop(const std::string& stateName);
    // Back to the start; a playing clip goes on from there.
    void Rewind();
    void Rewind(const std::string& stateName);

    bool isPlaying() const;
    bool IsPlaying(const std::string& stateName) const;
    // The state of a clip by name, or null.
    AnimationState* operator[](const std::string& stateName) const { return Find(stateName); }

    void OnEnable() override;
    void OnDisable() override;

    // Animations in the playing list (for tests and benchmarks).
    static int PlayingCount();

private:
    AnimationState* Find(std::string_view stateName) const;
    void StopState(AnimationState& s);
    void Advance(float dt);
    bool Resolve(AnimationState& s);
    void Sample(AnimationState& s, float localTime);
    // Fires the events in (from, to], or [to, to] when inclusive; false when
    // an event ended this play (stopped, restarted, deactivated, destroyed).
    bool FireEvents(AnimationState& s, float from, float to, bool inclusive);
    bool StillPlaying(const AnimationState& s, uint64_t play) const;
    void List();
    static void StepAll();

    std::vector<std::unique_ptr<AnimationState>> states_;
    bool listed_ = false;   // wants stepping
    bool inList_ = false;   // has an entry in the playing list
};

template <class T>
void AnimatedProperties::RegisterComponent(const std::string& type, const std::string& propertyName,
                                           std::function<void(T&, float)> set) {
    Register(type, propertyName, [set](GameObject& target) -> AnimatedSetter {
        return BindComponent(
            target,
            [](GameObject& g) { return FirstOf(g, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }); },
            [set](Component& c, float v) { set(static_cast<T&>(c), v); });
    });
}

template <class T>
void AnimatedProperties::RegisterColor(const std::string& type, const std::string& prefix,
                                       std::function<Color(const T&)> get, std::function<void(T&, Color)> set) {
    static constexpr float Color::*kChannels[] = {&Color::r, &Color::g, &Color::b, &Color::a};
    const char* names[] = {".r", ".g", ".b", ".a"};
    for (int i = 0; i < 4; ++i)
        RegisterComponent<T>(type, prefix + names[i], [get, set, ch = kChannels[i]](T& t, float v) {
            Color c = get(t);
            c.*ch = v;
            set(t, c);
        });
}

template <class T>
void AnimatedProperties::RegisterVector2(const std::string& type, const std::string& prefix,
                                         std::function<Vector2(const T&)> get, std::function<void(T&, Vector2)> set) {
    RegisterComponent<T>(type, prefix + ".x", [get, set](T& t, float v) {
        Vector2 p = get(t);
        p.x = v;
        set(t, p);
    });
    RegisterComponent<T>(type, prefix + ".y", [get, set](T& t, float v) {
        Vector2 p = get(t);
        p.y = v;
        set(t, p);
    });
}

}  // namespace engine
