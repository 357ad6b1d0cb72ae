#pragma once
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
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
    void DOScale(engine::GameObject* target, float scale, float duration, CallBackFunction done = nullptr);
    void DOMove(engine::GameObject* target, engine::Vector3 point, float duration, CallBackFunction done = nullptr);
    // Euler angles as the engine reports them (0 to 360), each axis linearly, no wrap-around.
    void DORotate(engine::GameObject* target, engine::Vector3 angles, float duration, CallBackFunction done = nullptr);
    void DOLocalMoveX(engine::GameObject* target, float x, float duration, CallBackFunction done = nullptr);
    void DOMoveX(engine::GameObject* target, float x, float duration, CallBackFunction done = nullptr);

private:
    using Values = std::vector<float>;
    void Begin(engine::GameObject* target, Values start, Values end, float duration,
               std::function<void(engine::GameObject&, const Values&)> apply, CallBackFunction done);
    engine::Routine ITween(engine::Handle<engine::GameObject> target, Values start, Values end, float duration,
                           std::function<void(engine::GameObject&, const Values&)> apply, CallBackFunction done);
};
