/*
 * Forwards each tween request, with its callback, to the ZQDoActionManager singleton, and
 * separately offers AddChild to attach an object under a parent. No tween state is held here: the
 * manager is looked up on each call, and targets are passed on without a null check.
 */
#include "lib/ZQTOOL.h"

#include "battle/ZQDoActionManager.h"

namespace ZQTOOLLIB {

void ZQTOOL::DOFade(engine::Image* image, float alpha, float duration, CallBackFunction done) {
    // done is a by-value parameter, so moving it hands the callback over without a second copy.
    if (auto* m = ZQDoActionManager::Instance()) m->DOFade(image, alpha, duration, std::move(done));
}
void ZQTOOL::DOFade(engine::Text* text, float alpha, float duration, CallBackFunction done) {
    if (auto* m = ZQDoActionManager::Instance()) m->DOFade(text, alpha, duration, std::move(done));
}
void ZQTOOL::DOScale(engine::GameObject* object, float scale, float duration, CallBackFunction done) {
    if (auto* m = ZQDoActionManager::Instance()) m->DOScale(object, scale, duration, std::move(done));
}
void ZQTOOL::DOMove(engine::GameObject* object, engine::Vector3 point, float duration, CallBackFunction done) {
    if (auto* m = ZQDoActionManager::Instance()) m->DOMove(object, point, duration, std::move(done));
}
void ZQTOOL::DOAnchorPos(engine::RectTransform* element, float x, float y, float duration, CallBackFunction done) {
    if (auto* m = ZQDoActionManager::Instance()) m->DOAnchorPos(element, x, y, duration, std::move(done));
}
void ZQTOOL::DORotate(engine::GameObject* object, engine::Vector3 angles, float duration, CallBackFunction done) {
    if (auto* m = ZQDoActionManager::Instance()) m->DORotate(object, angles, duration, std::move(done));
}
void ZQTOOL::DOLocalMoveX(engine::GameObject* object, float x, float duration, CallBackFunction done) {
    if (auto* m = ZQDoActionManager::Instance()) m->DOLocalMoveX(object, x, duration, std::move(done));
}
void ZQTOOL::DOMoveX(engine::GameObject* object, float x, float duration, CallBackFunction done) {
    if (auto* m = ZQDoActionManager::Instance()) m->DOMoveX(object, x, duration, std::move(done));
}
void ZQTOOL::DOFillAmount(engine::Image* image, float amount, float duration, CallBackFunction done) {
    if (auto* m = ZQDoActionManager::Instance()) m->DOFillAmount(image, amount, duration, std::move(done));
}
void ZQTOOL::DOColor(engine::Image* image, engine::Color colour, float duration, CallBackFunction done) {
    if (auto* m = ZQDoActionManager::Instance()) m->DOColor(image, colour, duration, std::move(done));
}

// Returns the object it was given; a null object gives null, while a null parent goes straight to
// SetParent.
engine::GameObject* ZQTOOL::AddChild(engine::GameObject* parent, engine::GameObject* object) {
    if (!object) return nullptr;
    object->SetParent(parent, false);
    // Local values are relative to the parent, so they are written after SetParent; the position,
    // rotation and scale the object had before are lost.
    object->transform().localPosition({});
    object->transform().localRotation({});
    object->transform().localScale({1, 1, 1});
    // Activated last, so an object that was off is already in place when it comes on.
    object->SetActive(true);
    return object;
}

}  // namespace ZQTOOLLIB
