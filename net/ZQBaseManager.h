#pragma once
#include "engine/Component.h"

// Base of every manager: one creation step, delivered by the root's "Create"
// message when the game scene starts.
class ZQBaseManager : public engine::Component {
public:
    using Super = engine::Component;
    bool m_bCreated = false;

    virtual void Create() { m_bCreated = true; }

    static const engine::MethodTable& StaticMethods();
    const engine::MethodTable& Methods() const override { return StaticMethods(); }
};
