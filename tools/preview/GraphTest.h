#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/LineRenderer.h"

// Prints value tables of a fifth-degree polynomial given by six coefficient
// texts (x^5 down to the constant).
class GraphTest : public engine::Component {
    ENGINE_COMPONENT(GraphTest, engine::Component)
public:
    engine::Handle<engine::LineRenderer> m_kLine;
    std::string szA = "0.00004", szB = "1", szC = "1", szD = "1", szE = "1", szF = "1";

    // Two tables: x = 385 and 475 to 599, then x = 1 to 599; each value is
    // the polynomial truncated, plus 1.
    void Func();

    void Start() override;
    void OnGUI() override;
};
