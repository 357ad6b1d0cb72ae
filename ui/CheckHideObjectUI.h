#pragma once
#include "engine/Component.h"
#include "ui/ZQText.h"

// Hides its own object while the text it watches shows nothing: a number
// text at 0, any other text empty.
class CheckHideObjectUI : public engine::Component {
    ENGINE_COMPONENT(CheckHideObjectUI, engine::Component)
public:
    engine::Handle<ZQText> m_kText;

    void UpdateData();
};
