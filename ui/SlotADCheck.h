#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class SlotItemUI;

// An ad mark of a row: it finds its row when shown and does nothing more.
class SlotADCheck : public engine::Component {
    ENGINE_COMPONENT(SlotADCheck, engine::Component)
public:
    std::vector<engine::Handle<engine::GameObject>> m_gObject;

    void OnEnable() override;

private:
    engine::Handle<SlotItemUI> m_kSlot;
};
