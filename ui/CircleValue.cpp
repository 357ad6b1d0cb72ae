/*
 * Sizes and turns one wedge from m_Count and m_Number whenever it is enabled or Make is called.
 */
#include "ui/CircleValue.h"

#include "engine/Log.h"
#include "engine/ui/Graphic.h"

void CircleValue::Make() {
    // Both formulas below divide by m_Count, so 0 or less leaves the wedge as it was.
    if (m_Count <= 0) {
        engine::Log::Warning("CircleValue: '" + name() + "' has a ring of " + std::to_string(m_Count) + " wedges");
        return;
    }
    if (engine::Image* image = GetComponent<engine::Image>()) {
        image->type(engine::Image::Type::Filled);
        image->fillAmount(1.0f / static_cast<float>(m_Count));
    }
    // Wedge 0 sits at 180 degrees and higher numbers step down from there: with 4 wedges, number 1
    // gives -90 + 180 = 90.
    const float z = -360.0f / static_cast<float>(m_Count) * static_cast<float>(m_Number) + 180.0f;
    transform().eulerAngles({0, 0, z});
}

ENGINE_METHODS(CircleValue, ENGINE_METHOD(CircleValue, Make))
