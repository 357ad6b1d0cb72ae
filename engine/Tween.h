#pragma once
// The platform's tweening, as far as the game uses it: a linear colour tween
// on an image in scaled time, which may repeat back and forth, and a kill by
// target. One engine system steps every tween once per frame. A tween keeps
// writing while its image's object is inactive and ends, silently, when the
// image is destroyed or the tween is killed.
#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Image;

// How a repeating tween goes on after each pass: Yoyo runs the next pass backwards.
enum class LoopType { Yoyo };

namespace detail {
struct TweenState;
}

// A started tween; it reads as inactive once the tween has ended or was killed.
class Tweener {
public:
    Tweener() = default;
    explicit Tweener(std::weak_ptr<detail::TweenState> s) : state_(std::move(s)) {}
    // loops: -1 repeats for ever; n plays n passes in all (1, or 0, plays once).
    Tweener& SetLoops(int loops, LoopType type);
    bool IsActive() const;

private:
    std::weak_ptr<detail::TweenState> state_;
};

// The image's colour (all four channels) from what it is now to `to` over
// `duration` seconds of scaled time, starting this frame. No image: nothing.
Tweener DOColor(Image* image, Color to, float duration);

class DOTween {
public:
    // Ends every tween on the target where it stands; gives how many ended.
    static int Kill(const Object* target);
};

}  // namespace engine
