#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

class ValueUI;

// Shows one group of objects and hides another while the value of a value
// view is "1", and the reverse otherwise.
class ZQShowUI : public engine::Component {
    ENGINE_COMPONENT(ZQShowUI, engine::Component)
public:
    bool m_bAutoUpdated = false;
    float m_fDelay = 0.3f;
    // Shown while the value is "1", and while it is not.
    std::vector<engine::Handle<engine::GameObject>> m_gShowtrue;
    std::vector<engine::Handle<engine::GameObject>> m_gShowfalse;
    // One-shot: the switch goes 0.1 s after it first sees "1".
    bool m_bFirstUse = false;
    // The view it reads; the one on its own object when not set.
    engine::Handle<ValueUI> m_gValueUI;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Reads the value again and shows the matching group.
    virtual void UpdateData();
    bool GetValue();
    void AllFalse();

    engine::Routine IRun();

private:
    bool m_bLeaving = false;  // a one-shot switch on its way out
};
