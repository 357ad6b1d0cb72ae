#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/ui/Text.h"

// Line-break tester: "click" shows m_str with each backslash-n as a line break.
class Test2 : public engine::Component {
    ENGINE_COMPONENT(Test2, engine::Component)
public:
    engine::Handle<engine::Text> m_kText;
    std::string m_str;

    void OnGUI() override;
};
