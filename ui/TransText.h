#pragma once
#include <cstdint>

#include "engine/Component.h"

// Translates its text control's text through the language table when enabled.
class TransText : public engine::Component {
    ENGINE_COMPONENT(TransText, engine::Component)
public:
    // Row of the text in the language table; 0 when it is no key.
    int32_t m_nNumber = 0;

    void OnEnable() override { UpdateTrans(); }
    void UpdateTrans();
};
