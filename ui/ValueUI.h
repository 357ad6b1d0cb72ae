#pragma once
#include "data/SLOTITEM.h"
#include "engine/Component.h"

// A view bound by key to one of the game's values.
class ValueUI : public engine::Component {
    ENGINE_COMPONENT(ValueUI, engine::Component)
public:
    // The mail badge: unread mail exists.
    inline static bool g_bMailflag = false;
    // The item the current item dialog works on.
    inline static ZQStruct::SLOTITEM* g_SelectSlotItem = nullptr;

    // Reads the value again and shows it.
    virtual void UpdateData();
};
