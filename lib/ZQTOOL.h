#pragma once
// One-line tween shortcuts. The tween engine does the work; without it a
// shortcut changes nothing and its callback never runs.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lib/ZQCallbacks.h"

namespace ZQTOOLLIB {

class ZQTOOL {
public:
    static void DOFade(engine::Image* image, float alpha, float duration, CallBackFunction done = nullptr);
    static void DOFade(engine::Text* text, float alpha, float duration, CallBackFunction done = nullptr);
    static void DOScale(engine::GameObject* object, float scale, float duration, CallBackFunction done = nullptr);
    static void DOMove(engine::GameObject* object, engine::Vector3 point, float duration, CallBackFunction done = nullptr);
    static void DOAnchorPos(engine::RectTransform* element, float x, float y, float duration,
                            CallBackFunction done = nullptr);
    static void DORotate(engine::GameObject* object, engine::Vector3 angles, float duration,
                         CallBackFunction done = nullptr);
    static void DOLocalMoveX(engine::GameObject* object, float x, float duration, CallBackFunction done = nullptr);
    static void DOMoveX(engine::GameObject* object, float x, float duration, CallBackFunction done = nullptr);
    static void DOFillAmount(engine::Image* image, float amount, float duration, CallBackFunction done = nullptr);
    static void DOColor(engine::Image* image, engine::Color colour, float duration, CallBackFunction done = nullptr);
    static void DOKill() {}
    // Puts the object under the parent at local zero, no rotation, scale one, and switches it on.
    static engine::GameObject* AddChild(engine::GameObject* parent, engine::GameObject* object);
};

}  // namespace ZQTOOLLIB
