/*
 * Fills the field from Start: each pass of Create clones the template under this object, draws its
 * position, scale and timing, and starts its growth cycle. Calling Create again adds another Count
 * stars.
 */
#include "ui/Startmgr.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

void Startmgr::Create() {
    const StarObj* tmpl = m_gTemplate.Get();
    if (!tmpl) {
        // With Count at 0 no template is needed, so its absence stays silent.
        if (Count > 0) engine::Log::Warning("Startmgr " + gameObject()->name() + ": no star template");
        return;
    }
    for (int i = 0; i < Count; ++i) {
        StarObj* star = engine::Instantiate(*tmpl, gameObject());
        const float x = engine::Device::RandomRange(kMinX, kMaxX);
        const float y = engine::Device::RandomRange(MinPos, MaxPos);
        star->transform().localPosition({x, y, 0});
        const float s = engine::Device::RandomRange(MinSize, MaxSize);
        // Must precede Begin, which records this scale as the one each growth starts from.
        star->transform().localScale({s, s, 1});
        const float wait = engine::Device::RandomRange(WaitMin, WaitMax);
        const float duration = engine::Device::RandomRange(DurationMin, DurationMax);
        star->Begin(wait, duration, Size);
    }
}

ENGINE_METHODS(Startmgr, ENGINE_METHOD(Startmgr, Create))
