/*
 * Writes the time left until the next local midnight into the object's text once a second.
 * OnEnable restarts IRun by name, and the loop ends when the text is gone.
 */
#include "ui/ResetTimerUI.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "lib/ZQLib.h"

engine::DateTime ResetTimerUI::NextMidnight() {
    const engine::DateParts d = engine::SplitDate(engine::Device::LocalNow());
    return engine::MakeDate(d.year, d.month, d.day + 1);
}

void ResetTimerUI::OnEnable() {
    // a countdown that stopped with its object would stand still when it comes back
    StopCoroutine("IRun");
    StartCoroutine("IRun");
}

engine::Routine ResetTimerUI::IRun() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Log::Error("ResetTimerUI: no text on '" + name() + "'");
        co_return;
    }
    engine::Handle<engine::Text> shown(text);
    for (;;) {
        engine::Text* t = shown.Get();
        if (!t) co_return;
        // The target is worked out anew on each pass, so once midnight has passed the countdown
        // aims at the following one.
        t->text(ZQLib::GetStringDateBefore(NextMidnight()));
        co_await engine::WaitForSeconds(1.0f);
    }
}

ENGINE_METHODS(ResetTimerUI, ENGINE_METHOD(ResetTimerUI, IRun))
