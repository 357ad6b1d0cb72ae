/*
 * Applies m_kColor again on every enabling; without an image nothing happens.
 */
#include "ui/ColorUI.h"

void ColorUI::OnEnable() {
    if (auto* image = m_kImage.Get()) image->color(m_kColor);
}

ENGINE_NO_METHODS(ColorUI)
