/*
 * Runs colour tweens held in one process-wide list. DOColor adds a state to the list and hands
 * back a Tweener, which can adjust or query it. StepAll, registered as an Animation system by the
 * first DOColor, advances each state and drops those that have ended. The list holds the owning
 * pointers and a Tweener a weak one, so erasing a state is what makes its Tweener inactive.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace detail {

struct TweenState {
    Handle<Image> target;
    Color from, to;
    float duration = 0;
    double began = 0;  // scaled time
    int loops = 1;     // passes in all; negative: for ever
};

}  // namespace detail

namespace {

using detail::TweenState;

struct Tweens {
    std::vector<std::shared_ptr<TweenState>> list;
    bool systemAdded = false;
};

Tweens& T() {
    static Tweens t;
    return t;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Writes the tween's value for now; false once it has ended.
bool Advance(TweenState& s) {
    Image* image = s.target.Get();
    if (!image) return false;
    const double elapsed = Time::timeAsDouble() - s.began;
    if (!(s.duration > 0)) {
        image->color(s.to);
        return false;
    }
    // With duration 2 and elapsed 2.5, passes is 1.25: pass 1 is a backward one, within is 0.25
    // and Lerp gets 0.75.
    const double passes = std::max(0.0, elapsed / s.duration);
    const double pass = std::floor(passes);
    if (s.loops >= 0 && pass >= std::max(s.loops, 1)) {
        // the last pass of a yoyo with an even count runs back to the start
        image->color(std::max(s.loops, 1) % 2 == 0 ? s.from : s.to);
        return false;
    }
    const float within = static_cast<float>(passes - pass);
    const bool backwards = std::fmod(pass, 2.0) != 0;
    image->color(Lerp(s.from, s.to, backwards ? 1.0f - within : within));
    return true;
}

void StepAll() {
    auto& list = T().list;
    std::erase_if(list, [](const std::shared_ptr<TweenState>& s) { return !Advance(*s); });
}

}  // namespace

// A count of 0 is stored as it is, and Advance raises it to one pass. After the tween has ended
// this does nothing.
Tweener& Tweener::SetLoops(int loops, LoopType) {
    if (auto s = state_.lock()) s->loops = loops < 0 ? -1 : loops;
    return *this;
}

bool Tweener::IsActive() const {
    auto s = state_.lock();
    return s && s->target.Alive();
}

Tweener DOColor(Image* image, Color to, float duration) {
    if (!image) return {};
    auto& t = T();
    if (!t.systemAdded) {
        t.systemAdded = true;
        Runtime::AddSystem(Phase::Animation, &StepAll);
    }
    auto s = std::make_shared<TweenState>();
    s->target = Handle<Image>(image);
    s->from = image->color();
    s->to = to;
    // An infinite or NaN duration becomes 0, which makes the first step write the end colour and
    // finish.
    s->duration = std::isfinite(duration) ? duration : 0;
    s->began = Time::timeAsDouble();
    t.list.push_back(s);
    return Tweener(s);
}

int DOTween::Kill(const Object* target) {
    if (!target) return 0;
    auto& list = T().list;
    const auto before = list.size();
    // A state whose image is gone yields null here, never equals the non-null target and so is not
    // counted.
    std::erase_if(list, [target](const std::shared_ptr<TweenState>& s) {
        return static_cast<const Object*>(s->target.Get()) == target;
    });
    return static_cast<int>(before - list.size());
}

}  // namespace engine
