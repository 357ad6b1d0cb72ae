#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

// A bare popup outside the window family: shows and hides one object.
class SamplePopup : public engine::Component {
    ENGINE_COMPONENT(SamplePopup, engine::Component)
public:
    engine::Handle<engine::GameObject> m_gvisible;

    void Open();
    void Close();
};
