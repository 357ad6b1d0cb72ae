/*
 * Forwards a pointer click to the operation named by m_szMethod on the target component; without a
 * target the click is dropped silently.
 */
#include "ui/ViewClick.h"

#include "engine/Log.h"

void ViewClick::OnPointerClick(engine::PointerEventData&) {
    engine::Component* target = m_kTarget.Get();
    if (!target) return;
    if (!target->CallMethod(m_szMethod))
        engine::Log::Warning(std::string("click on ") + name() + ": " + target->TypeName() + " has no operation '" +
                             m_szMethod + "'");
}

ENGINE_NO_METHODS(ViewClick)
