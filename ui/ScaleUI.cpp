/*
 * Moves the element's size in a straight line from vMax toward vMin, in steps of 0.05 s, starting
 * when it is enabled.
 */
#include "ui/ScaleUI.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"

ENGINE_METHODS(ScaleUI, ENGINE_METHOD(ScaleUI, IRun))

void ScaleUI::OnEnable() { StartCoroutine("IRun"); }

engine::Routine ScaleUI::IRun() {
    auto* rt = engine::RectTransform::Of(gameObject());
    const float start = engine::Time::time();
    for (;;) {
        const float elapsed = engine::Time::time() - start;
        // A Duration of 0 ends the routine here, before the division below.
        if (!(elapsed < Duration)) co_return;
        const float t = std::clamp(elapsed / Duration, 0.0f, 1.0f);
        rt->sizeDelta(vMax + (vMin - vMax) * t);
        co_await engine::WaitForSeconds(0.05f);
    }
}
