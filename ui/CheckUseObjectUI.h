#pragma once
#include "engine/Component.h"
#include "ui/ZQText.h"

// Shows its object's children while the number of the text it watches is
// not 0, and hides them at 0.
class CheckUseObjectUI : public engine::Component {
    ENGINE_COMPONENT(CheckUseObjectUI, engine::Component)
public:
    engine::Handle<ZQText> m_kText;

    void UpdateData();
};
