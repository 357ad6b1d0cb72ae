#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

// A one-of-n switch: at most one of its objects shows.
class TypeUI : public engine::Component {
    ENGINE_COMPONENT(TypeUI, engine::Component)
public:
    std::vector<engine::Handle<engine::GameObject>> m_gObject;

    void Awake() override;
    // Shows entry num only; a number outside the entries shows none.
    void Show(int num);

private:
    void HideAll();
};
