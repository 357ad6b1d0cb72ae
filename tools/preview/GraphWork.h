#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

// A curve through two given points: y = a·x² + b·x + c for two points,
// y² = a·x³ + b·x² + c for more; c is given, a and b are fitted.
class GraphWork : public engine::Component {
    ENGINE_COMPONENT(GraphWork, engine::Component)
public:
    enum class TYPE { FORM2 = 0, FORM3 = 1, FORM4 = 2 };

    std::vector<engine::Vector2> Values;
    std::vector<engine::Vector2> ResultValues;
    engine::Handle<engine::Text> Result;
    double A = 0;
    double B = 0;
    double C = 1;

    // Refused, with its message, for fewer than two points or when the two
    // points would divide by zero (an x of 0, or both x equal).
    void OnExe();
    void CalResult() {}
};
