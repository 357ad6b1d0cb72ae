/*
 * Overwrites whatever colour the image had on each enable; an empty handle is ignored.
 */
#include "ui/BlackImageUI.h"

void BlackImageUI::OnEnable() {
    if (auto* image = m_kImage.Get()) image->color(engine::Color::black());
}

ENGINE_NO_METHODS(BlackImageUI)
