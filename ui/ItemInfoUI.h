#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

// An item panel filled by the names of its child views ("@title", "@level",
// "@item", ...) from the inventory record of an item id.
class ItemInfoUI : public engine::Component {
    ENGINE_COMPONENT(ItemInfoUI, engine::Component)
public:
    // Shown exactly while the item is in use (its use state above 0).
    engine::Handle<engine::GameObject> m_gUsed;
    // The panel's variants.
    std::vector<engine::Handle<engine::GameObject>> m_gObject;

    // An id without a record leaves every view as it was.
    void UpdateData(int item);
    // Variant nType only, the panel shown as bflag, and filled when shown.
    void Show(int nType, bool bflag, int item);
};
