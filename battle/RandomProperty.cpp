/*
 * Draws one of four elements at random, passes it to the stage manager, shows its icon and fills
 * the bar until the next draw.
 */
#include "battle/RandomProperty.h"

#include "battle/ZQStageManager.h"
#include "engine/Device.h"
#include "engine/Runtime.h"

void RandomProperty::Start() { StartCoroutine(IRun()); }

engine::Routine RandomProperty::IRun() {
    // The drawn number is both the index here and the PROPERTYPE value, so the two orders must
    // match.
    static const char* const kIcons[] = {"WIND", "LAND", "FIRE", "WATER"};
    for (;;) {
        const int element = engine::Device::RandomRange(0, 4);
        if (auto* stage = ZQStageManager::Instance()) stage->m_Property = static_cast<ZQEnum::PROPERTYPE>(element);
        if (auto* icon = m_kImage.Get()) icon->SetImage(kIcons[element], false);
        const double start = engine::Time::timeAsDouble();
        // the next draw follows at once when the time is up, at most one a frame
        for (;;) {
            const float t = static_cast<float>(engine::Time::timeAsDouble() - start);
            if (auto* fill = m_kFillImage.Get()) fill->fillAmount(m_flifetime > 0 ? t / m_flifetime : 1.0f);
            // With a lifetime of 0, t > 0 still forces one wait between draws.
            if (t > m_flifetime && t > 0) break;
            co_await engine::NextFrame();
        }
    }
}

ENGINE_NO_METHODS(RandomProperty)
