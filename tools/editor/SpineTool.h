#pragma once
#include "battle/ZQAniObject.h"
#include "engine/Component.h"

// Actor clip tester: debug buttons play one clip once on m_gSpine.
class SpineTool : public engine::Component {
    ENGINE_COMPONENT(SpineTool, engine::Component)
public:
    engine::Handle<ZQAniObject> m_gSpine;

    void Start() override;
    void OnGUI() override;
};
