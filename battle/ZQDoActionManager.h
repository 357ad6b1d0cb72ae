#pragma once
#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lib/ZQCallbacks.h"
#include "ui/ZQManager.h"

// The small tween engine: a value moves in a straight line from where it is
// at the call to its end over a duration of scaled game time; the last step
// writes the exact end and then runs the completion callback. Tweens on one
// target are neither merged nor cancelled; a destroyed target ends its tween
// without the callback, and every tween stops with the manager's object.
class ZQDoActionManager : public ZQManager<ZQDoActionManager> {
    ENGINE_COMPONENT(ZQDoActionManager, ZQManager<ZQDoActionManager>)
public:
    // Writes one step's value into the target; false once the target is gone.
    using GetValue = std::function<bool(engine::Vector3)>;

    // Alpha only; red, green and blue stay as they were at the call.
    void DOFade(engine::Image* image, float alpha, float duration, CallBackFunction done = nullptr);
    void DOFade(engine::Text* text, float alpha, float duration, CallBackFunction done = nullptr);
    // Red, green and blue only; the alpha stays as it was at the call.
    void DOColor(engine::Image* image, engine::Color colour, float duration, CallBackFunction done = nullptr);
    void DOScale(engine::GameObject* target, float scale, float duration, CallBackFunction done = nullptr);
    void DOMove(engine::GameObject* target, engine::Vector3 point, float duration, CallBackFunction done = nullptr);
    void DOAnchorPos(engine::RectTransform* element, float x, float y, float duration, CallBackFunction done = nullptr);
    // Euler angles as the engine reports them (0 to 360), each axis linearly, no wrap-around.
    void DORotate(engine::GameObject* target, engine::Vector3 angles, float duration, CallBackFunction done = nullptr);
    void DOLocalMoveX(engine::GameObject* target, float x, float duration, CallBackFunction done = nullptr);
    void DOMoveX(engine::GameObject* target, float x, float duration, CallBackFunction done = nullptr);
    void DOFillAmount(engine::Image* image, float amount, float duration, CallBackFunction done = nullptr);

    // The routine behind every operation; its first step runs inside the call that starts it.
    engine::Routine IDOPlay(GetValue value, engine::Vector3 start, engine::Vector3 end, float duration,
                            CallBackFunction close);

private:
    void Play(GetValue value, engine::Vector3 start, engine::Vector3 end, float duration, CallBackFunction close);
};
