#pragma once
#include "engine/Component.h"
#include "engine/ui/Text.h"

// Text tester: three "click" buttons set three Korean sample texts.
class Test1 : public engine::Component {
    ENGINE_COMPONENT(Test1, engine::Component)
public:
    engine::Handle<engine::Text> m_kText;

    void OnGUI() override;
};
