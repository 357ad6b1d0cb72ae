#pragma once
// The UI surface. A root canvas is laid out for the screen (engine/Device):
// its reference size 1080 x 1920 is matched on width, so the canvas is 1080
// units wide and 1080 * H / W high, and one unit is W / 1080 pixels. It sits
// in screen space (world x, y = screen pixels, its centre mid-screen), which
// the UI camera, when set, projects; without one the screen is the world.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/ICamera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas, Component)
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    // The designers' grid: 360 x 640 from the top left, y down, three times
    // smaller than the reference.
    static constexpr float kDesignScale = 3;

    RenderMode renderMode() const { return renderMode_; }
    void renderMode(RenderMode m) { renderMode_ = m; }
    // The UI camera; nothing for screen space. A camera that is a component
    // reads as nothing once destroyed.
    const ICamera* worldCamera() const;
    void worldCamera(const ICamera* cam);
    // Among root canvases, a higher order is on top; then hierarchy order.
    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int o) { sortingOrder_ = o; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in its units.
    Vector2 size() const;
    bool isRootCanvas() const;
    // The topmost canvas above (this one when it is a root).
    Canvas* rootCanvas() const;
    // Lays a root canvas out for the current screen size (done when it is
    // enabled and every frame by the event system).
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The root canvases enabled now, topmost first.
    static std::vector<Canvas*> RootsTopFirst();
    // Refresh of every enabled root canvas.
    static void RefreshRoots();

    // Designers' grid to canvas (origin mid-canvas, y up).
    static Vector2 DesignToCanvas(Vector2 designPoint);
    static Vector2 DesignSizeToCanvas(Vector2 designSize) { return designSize * kDesignScale; }

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceCamera;
    const ICamera* camera_ = nullptr;
    Handle<Component> cameraComponent_;
    bool cameraIsComponent_ = false;
    int sortingOrder_ = 0;
    int laidW_ = -1, laidH_ = -1;
};

}  // namespace engine
