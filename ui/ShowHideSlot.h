#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

// Two groups of a row switched by one of its list cells: the first shows
// while the cell is 1, the second otherwise. It follows the data each time
// it is shown (the list hides and shows its rows at every build).
class ShowHideSlot : public engine::Component {
    ENGINE_COMPONENT(ShowHideSlot, engine::Component)
public:
    std::string m_szColumn;
    std::vector<engine::Handle<engine::GameObject>> m_gShowtrue;
    std::vector<engine::Handle<engine::GameObject>> m_gShowfalse;

    void Start() override;
    void OnEnable() override;
    void UpdateData();
};
