#pragma once
// A line through points, as a recording stand-in: headless nothing is drawn;
// the points, widths and colours stay for whoever reads them.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class LineRenderer : public Component {
    ENGINE_COMPONENT(LineRenderer, Component)
public:
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Growing keeps the points there and adds zero points; shrinking drops the last.
    void positionCount(int n);
    // An index outside the points is refused (logged).
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;  // zero outside the points
    void SetPositions(const std::vector<Vector3>& points) { points_ = points; }
    const std::vector<Vector3>& positions() const { return points_; }

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();

private:
    std::vector<Vector3> points_;
};

}  // namespace engine
