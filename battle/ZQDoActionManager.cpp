/*
 * Moves colours, positions, scales, angles and fill amounts to a new value over time. Each
 * operation reads the target's present value, packs it into a Vector3 and hands it to Play with a
 * Writer that knows how to store it. Play starts IDOPlay, which computes one value a frame and
 * stops as soon as the writer reports the target gone. Tweens share no state, so two that write
 * the same property overwrite each other frame by frame.
 */
#include "battle/ZQDoActionManager.h"

#include <cmath>

#include "engine/Runtime.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector3;

namespace {

// The value callback of a target held weakly: a destroyed target writes
// nothing and reports itself gone.
template <class T, class Write>
ZQDoActionManager::GetValue Writer(T* target, Write write) {
    // The closure owns a handle and a copy of the write function, because it is called long after
    // this function has returned.
    return [h = engine::Handle<T>(target), write](Vector3 v) {
        T* t = h.Get();
        if (!t) return false;
        write(*t, v);
        return true;
    };
}

}  // namespace

void ZQDoActionManager::Play(GetValue value, Vector3 start, Vector3 end, float duration, CallBackFunction close) {
    // a negative or broken duration would end inside the call: take it as 0
    if (!(duration > 0)) duration = 0;
    StartCoroutine(IDOPlay(std::move(value), start, end, duration, std::move(close)));
}

engine::Routine ZQDoActionManager::IDOPlay(GetValue value, Vector3 start, Vector3 end, float duration,
                                           CallBackFunction close) {
    const double began = engine::Time::timeAsDouble();
    const float dist = (end - start).Magnitude();
    const Vector3 dir = (end - start).Normalized();  // zero when start and end (nearly) meet
    for (;;) {
        const double elapsed = engine::Time::timeAsDouble() - began;
        // The strict comparison keeps even a duration of 0 from ending inside the starting call:
        // the first step writes the start value, and a later frame writes the end and runs the
        // callback.
        if (elapsed > duration) {
            // The end is written outright, so rounding in the steps leaves no trace, and the
            // callback already sees the final value.
            if (!value(end)) co_return;  // the target went: no callback
            if (close) close();
            co_return;
        }
        const float rate = duration > 0 ? static_cast<float>(elapsed / duration) : 0.0f;
        // Fading alpha from 1 to 0 gives a distance of 1.732 and a direction of -0.577 per axis;
        // at half time that is 1 - 0.577 * 0.866, or 0.5.
        if (!value(start + dir * (rate * dist))) co_return;
        co_await engine::NextFrame();
    }
}

void ZQDoActionManager::DOFade(Image* image, float alpha, float duration, CallBackFunction done) {
    if (!image) return;
    const Color c = image->color();
    // A single number is put into all three axes, and the writer reads x alone.
    Play(Writer(image, [c](Image& i, Vector3 v) { i.color({c.r, c.g, c.b, v.x}); }), {c.a, c.a, c.a},
         {alpha, alpha, alpha}, duration, std::move(done));
}

void ZQDoActionManager::DOFade(Text* text, float alpha, float duration, CallBackFunction done) {
    if (!text) return;
    const Color c = text->color();
    Play(Writer(text, [c](Text& t, Vector3 v) { t.color({c.r, c.g, c.b, v.x}); }), {c.a, c.a, c.a},
         {alpha, alpha, alpha}, duration, std::move(done));
}

void ZQDoActionManager::DOColor(Image* image, Color colour, float duration, CallBackFunction done) {
    if (!image) return;
    const Color c = image->color();
    Play(Writer(image, [a = c.a](Image& i, Vector3 v) { i.color({v.x, v.y, v.z, a}); }), {c.r, c.g, c.b},
         {colour.r, colour.g, colour.b}, duration, std::move(done));
}

void ZQDoActionManager::DOScale(GameObject* target, float scale, float duration, CallBackFunction done) {
    if (!target) return;
    // The start may be uneven: from (1, 2, 1) to 3 the halfway scale is (2, 2.5, 2).
    Play(Writer(target, [](GameObject& g, Vector3 v) { g.transform().localScale(v); }),
         target->transform().localScale(), {scale, scale, scale}, duration, std::move(done));
}

void ZQDoActionManager::DOMove(GameObject* target, Vector3 point, float duration, CallBackFunction done) {
    if (!target) return;
    Play(Writer(target, [](GameObject& g, Vector3 v) { g.transform().position(v); }), target->transform().position(),
         point, duration, std::move(done));
}

void ZQDoActionManager::DOAnchorPos(RectTransform* element, float x, float y, float duration, CallBackFunction done) {
    if (!element) return;
    const engine::Vector2 p = element->anchoredPosition();
    // z is 0 at both ends, so it adds nothing to the path.
    Play(Writer(element, [](RectTransform& r, Vector3 v) { r.anchoredPosition({v.x, v.y}); }), {p.x, p.y, 0},
         {x, y, 0}, duration, std::move(done));
}

void ZQDoActionManager::DORotate(GameObject* target, Vector3 angles, float duration, CallBackFunction done) {
    if (!target) return;
    // From 350 to 10 degrees the angle runs down through 180 at half time, not across 0.
    Play(Writer(target, [](GameObject& g, Vector3 v) { g.transform().eulerAngles(v); }),
         target->transform().eulerAngles(), angles, duration, std::move(done));
}

void ZQDoActionManager::DOLocalMoveX(GameObject* target, float x, float duration, CallBackFunction done) {
    if (!target) return;
    // The end has x on all three axes, but the writer drops y and z. From (0, 3, 0) to 10 the
    // halfway value is (5, 6.5, 5), of which only the 5 for x is used.
    Play(Writer(target,
                [](GameObject& g, Vector3 v) {
                    Vector3 p = g.transform().localPosition();  // y and z as they are now
                    g.transform().localPosition({v.x, p.y, p.z});
                }),
         target->transform().localPosition(), {x, x, x}, duration, std::move(done));
}

void ZQDoActionManager::DOMoveX(GameObject* target, float x, float duration, CallBackFunction done) {
    if (!target) return;
    Play(Writer(target,
                [](GameObject& g, Vector3 v) {
                    // Read afresh at each step, so something else can move y and z while this
                    // tween runs.
                    Vector3 p = g.transform().position();
                    g.transform().position({v.x, p.y, p.z});
                }),
         target->transform().position(), {x, x, x}, duration, std::move(done));
}

void ZQDoActionManager::DOFillAmount(Image* image, float amount, float duration, CallBackFunction done) {
    if (!image) return;
    const float f = image->fillAmount();
    // The fill amount is read once at the call; later changes by others are overwritten at the
    // next step.
    Play(Writer(image, [](Image& i, Vector3 v) { i.fillAmount(v.x); }), {f, f, f}, {amount, amount, amount},
         duration, std::move(done));
}

ENGINE_NO_METHODS(ZQDoActionManager)
