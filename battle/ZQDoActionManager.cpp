#include "battle/ZQDoActionManager.h"

#include <cmath>

#include "engine/Runtime.h"

using engine::GameObject;
using engine::Vector3;

void ZQDoActionManager::Begin(GameObject* target, Values start, Values end, float duration,
                              std::function<void(GameObject&, const Values&)> apply, CallBackFunction done) {
    if (!target) return;
    StartCoroutine(ITween(engine::Handle<GameObject>(target), std::move(start), std::move(end), duration,
                          std::move(apply), std::move(done)));
}

engine::Routine ZQDoActionManager::ITween(engine::Handle<GameObject> target, Values start, Values end, float duration,
                                          std::function<void(GameObject&, const Values&)> apply,
                                          CallBackFunction done) {
    const double began = engine::Time::timeAsDouble();
    Values now(start.size());
    for (;;) {
        GameObject* g = target.Get();
        if (!g) co_return;  // the target went: no callback
        const double elapsed = engine::Time::timeAsDouble() - began;
        if (elapsed > duration) {
            apply(*g, end);
            if (done) done();
            co_return;
        }
        const double t = duration > 0 ? elapsed / duration : 0.0;
        for (std::size_t i = 0; i < start.size(); ++i)
            now[i] = std::fabs(end[i] - start[i]) < 1e-5f
                         ? start[i]
                         : static_cast<float>(start[i] + (end[i] - start[i]) * t);
        apply(*g, now);
        co_await engine::NextFrame();
    }
}

void ZQDoActionManager::DOScale(GameObject* target, float scale, float duration, CallBackFunction done) {
    if (!target) return;
    Vector3 s = target->transform().localScale();
    Begin(target, {s.x, s.y, s.z}, {scale, scale, scale}, duration,
          [](GameObject& g, const Values& v) { g.transform().localScale({v[0], v[1], v[2]}); }, std::move(done));
}

void ZQDoActionManager::DOMove(GameObject* target, Vector3 point, float duration, CallBackFunction done) {
    if (!target) return;
    Vector3 p = target->transform().position();
    Begin(target, {p.x, p.y, p.z}, {point.x, point.y, point.z}, duration,
          [](GameObject& g, const Values& v) { g.transform().position({v[0], v[1], v[2]}); }, std::move(done));
}

void ZQDoActionManager::DORotate(GameObject* target, Vector3 angles, float duration, CallBackFunction done) {
    if (!target) return;
    Vector3 e = target->transform().eulerAngles();
    Begin(target, {e.x, e.y, e.z}, {angles.x, angles.y, angles.z}, duration,
          [](GameObject& g, const Values& v) { g.transform().eulerAngles({v[0], v[1], v[2]}); }, std::move(done));
}

void ZQDoActionManager::DOLocalMoveX(GameObject* target, float x, float duration, CallBackFunction done) {
    if (!target) return;
    Begin(target, {target->transform().localPosition().x}, {x}, duration,
          [](GameObject& g, const Values& v) {
              Vector3 p = g.transform().localPosition();  // y and z as they are now
              g.transform().localPosition({v[0], p.y, p.z});
          },
          std::move(done));
}

void ZQDoActionManager::DOMoveX(GameObject* target, float x, float duration, CallBackFunction done) {
    if (!target) return;
    Begin(target, {target->transform().position().x}, {x}, duration,
          [](GameObject& g, const Values& v) {
              Vector3 p = g.transform().position();
              g.transform().position({v[0], p.y, p.z});
          },
          std::move(done));
}

ENGINE_NO_METHODS(ZQDoActionManager)
