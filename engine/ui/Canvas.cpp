/*
 * Lays root canvases out to fit the screen and lists them in front-to-back order. Enabled canvases
 * sit in a shared list, which OnEnable and OnDisable maintain and which RefreshRoots and
 * RootsTopFirst walk. Refresh compares the screen size with the one last laid out and sets the
 * root's rectangle, scale and position when it differs.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ENGINE_NO_METHODS(Canvas)

namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}

// Sibling indices from the scene root down: later in the hierarchy compares greater.
std::vector<int> HierarchyKey(GameObject* g) {
    std::vector<int> key;
    for (; g; g = g->parent()) key.push_back(g->transform().GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

const ICamera* Canvas::worldCamera() const {
    // A camera that is no component has no handle to check, so its raw pointer is returned as it
    // is and whoever set it must keep it alive.
    if (cameraIsComponent_ && !cameraComponent_.Alive()) return nullptr;
    return camera_;
}

void Canvas::worldCamera(const ICamera* cam) {
    camera_ = cam;
    const auto* comp = dynamic_cast<const Component*>(cam);
    cameraIsComponent_ = comp != nullptr;
    cameraComponent_ = Handle<Component>(const_cast<Component*>(comp));
}

float Canvas::scaleFactor() const {
    int w = Device::ScreenWidth();
    return w > 0 ? static_cast<float>(w) / kReferenceWidth : 1.0f;
}

Vector2 Canvas::size() const {
    if (!isRootCanvas()) {
        const RectTransform* rt = GetComponent<RectTransform>();
        return rt ? rt->rect().size() : Vector2{};
    }
    int w = Device::ScreenWidth(), h = Device::ScreenHeight();
    // Width is fixed and height follows the screen's shape, so size times scaleFactor gives the
    // screen. At twice the reference width the scale is 2 and the height h / 2.
    float height = w > 0 ? kReferenceWidth * static_cast<float>(h) / static_cast<float>(w) : kReferenceHeight;
    return {kReferenceWidth, height};
}

bool Canvas::isRootCanvas() const {
    GameObject* g = gameObject();
    for (GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* top = const_cast<Canvas*>(this);
    GameObject* g = gameObject();
    // The walk does not stop at the first canvas found; each higher one replaces it, so the
    // outermost remains.
    for (GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) top = c;
    return top;
}

void Canvas::Refresh() {
    GameObject* g = gameObject();
    if (!g || !isRootCanvas()) return;
    int w = Device::ScreenWidth(), h = Device::ScreenHeight();
    if (w == laidW_ && h == laidH_) return;
    laidW_ = w;
    laidH_ = h;
    RectTransform* rt = RectTransform::Of(g);
    rt->anchorMin({0, 0});
    rt->anchorMax({0, 0});
    // With a centred pivot, the position set below is the middle of the screen: 1920 x 1080 gives
    // (960, 540).
    rt->pivot({0.5f, 0.5f});
    rt->sizeDelta(size());
    float s = scaleFactor();
    g->transform().localScale({s, s, 1});
    g->transform().position({static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, 0});
}

void Canvas::Awake() { EventSystem::Install(); }

void Canvas::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // No screen has this size, so the Refresh below lays a root out even if the screen is
    // unchanged.
    laidW_ = laidH_ = -1;
    Refresh();
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

std::vector<Canvas*> Canvas::RootsTopFirst() {
    std::vector<std::pair<Canvas*, std::vector<int>>> roots;
    for (Canvas* c : Enabled())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.emplace_back(c, HierarchyKey(c->gameObject()));
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder() != b.first->sortingOrder()) return a.first->sortingOrder() > b.first->sortingOrder();
        // Keys compare from the root down: {0, 2} comes before {0, 1}, and a longer key before its
        // own prefix. Full ties keep the order of enabling.
        return a.second > b.second;
    });
    std::vector<Canvas*> out;
    for (auto& r : roots) out.push_back(r.first);
    return out;
}

void Canvas::RefreshRoots() {
    const auto list = Enabled();  // a refresh may enable or disable canvases
    for (Canvas* c : list)
        if (c->isActiveAndEnabled()) c->Refresh();
}

Vector2 Canvas::DesignToCanvas(Vector2 p) {
    // Turns a top-left origin with y down into a centred one with y up: (0, 0) becomes minus half
    // the reference width and plus half the reference height, whatever the screen's shape.
    return {p.x * kDesignScale - kReferenceWidth * 0.5f, kReferenceHeight * 0.5f - p.y * kDesignScale};
}

}  // namespace engine
