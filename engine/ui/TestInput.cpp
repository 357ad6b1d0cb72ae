/*
 * Drives the UI from a script: finds visible objects by name, presses and releases them, and
 * prints the visible tree. Calls that name an object resolve it, work out its screen point and
 * hand both to the event system. The pointer calls instead set the mouse state in the input layer
 * and leave the target open. Pressing comes before releasing, and the object calls report failure
 * with a warning and false.
 */
#include "engine/ui/TestInput.h"

#include <functional>
#include <utility>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMath.h"

namespace engine {

namespace {

// The nth (from 1) shown object of that name.
GameObject* ShownNamed(const std::string& name, long nth) {
    // Depth first, parent before children, with nth counted down across all roots. An inactive
    // object ends its branch, so nothing below it is counted. The caller must pass nth of at least
    // 1, or the countdown never meets 0.
    std::function<GameObject*(GameObject*)> walk = [&](GameObject* g) -> GameObject* {
        if (!g->activeSelf() || g->IsDestroyed()) return nullptr;
        if (g->name() == name && --nth == 0) return g;
        for (auto& k : g->children())
            if (GameObject* f = walk(k.get())) return f;
        return nullptr;
    };
    for (GameObject* r : Runtime::Roots())
        if (GameObject* f = walk(r)) return f;
    return nullptr;
}

GameObject* Shown(const std::string& nameOrPath, const char* what) {
    GameObject* g = TestInput::FindShown(nameOrPath);
    if (!g) Log::Warning(std::string(what) + ": no shown object '" + nameOrPath + "'");
    return g;
}

// "Row#3": the name and 3; a name without a count after '#' is a plain name.
std::pair<std::string, long> NameAndCount(const std::string& first) {
    const std::size_t hash = first.rfind('#');
    // More than nine digits after '#' also make it a plain name, which keeps n within the range of
    // a long.
    if (hash == std::string::npos || hash + 1 == first.size() || hash + 10 < first.size()) return {first, 1};
    long n = 0;
    for (std::size_t i = hash + 1; i < first.size(); ++i) {
        if (first[i] < '0' || first[i] > '9') return {first, 1};
        // "Row#12" gives 1, then 1 x 10 + 2 = 12.
        n = n * 10 + (first[i] - '0');
    }
    return {first.substr(0, hash), n};
}

}  // namespace

GameObject* TestInput::FindShown(const std::string& nameOrPath) {
    std::size_t slash = nameOrPath.find('/');
    // Only the part before the first slash carries a count: "Row#2/Label" looks under the second
    // Row, and no other Row is tried if the path fails there.
    auto [name, nth] = NameAndCount(nameOrPath.substr(0, slash));
    if (nth < 1) return nullptr;
    GameObject* g = ShownNamed(name, nth);
    if (!g || slash == std::string::npos) return g;
    Transform* t = g->transform().Find(nameOrPath.substr(slash + 1));
    // The walk checked only the first object, so the one at the end of the path needs its own
    // test.
    if (!t || !t->gameObject()->activeInHierarchy()) return nullptr;
    return t->gameObject();
}

Vector2 TestInput::ScreenPoint(const GameObject* g) {
    if (!g) return {};
    Vector3 world;
    if (const auto* rt = g->GetComponent<RectTransform>()) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // The midpoint of opposite corners is the centre of the rect wherever the pivot lies.
        world = (c[0] + c[2]) * 0.5f;
    } else {
        world = g->transform().position();
    }
    const Canvas* canvas = g->GetComponentInParent<Canvas>();
    const ICamera* cam = canvas ? canvas->rootCanvas()->worldCamera() : nullptr;
    return RectTransformUtility::WorldToScreenPoint(cam, world);
}

bool TestInput::Press(GameObject* g) {
    if (!g || !g->activeInHierarchy()) {
        Log::Warning("TestInput.Press: the object is not shown");
        return false;
    }
    EventSystem::Install();
    EventSystem::PressOn(g, ScreenPoint(g));
    return true;
}

bool TestInput::Release(GameObject* g) {
    if (!g || !g->activeInHierarchy()) {
        Log::Warning("TestInput.Release: the object is not shown");
        return false;
    }
    // The object may differ from the one pressed, as in a drag; what matters here is that some
    // press is open.
    if (!EventSystem::IsPressed()) {
        Log::Warning("TestInput.Release: nothing is pressed");
        return false;
    }
    EventSystem::ReleaseOver(g, ScreenPoint(g));
    return true;
}

// A failed press skips the release. If the press itself hides the object, the release warns and
// the click returns false.
bool TestInput::Click(GameObject* g) { return Press(g) && Release(g); }

bool TestInput::Press(const std::string& p) {
    GameObject* g = Shown(p, "TestInput.Press");
    return g && Press(g);
}
bool TestInput::Release(const std::string& p) {
    GameObject* g = Shown(p, "TestInput.Release");
    return g && Release(g);
}
bool TestInput::Click(const std::string& p) {
    GameObject* g = Shown(p, "TestInput.Click");
    // The name is resolved once, so press and release go to the same object even if the press
    // changes what the name would find.
    return g && Click(g);
}

void TestInput::PointerDown(Vector2 p) {
    EventSystem::Install();
    // The position is set before the button, so the button goes down at p.
    Input::SetMousePosition(p);
    Input::PressMouseButton(0);
}

void TestInput::PointerMove(Vector2 p) {
    EventSystem::Install();
    Input::SetMousePosition(p);
}

void TestInput::PointerUp(Vector2 p) {
    EventSystem::Install();
    Input::SetMousePosition(p);
    Input::ReleaseMouseButton(0);
}

void TestInput::Escape() { Input::PressKey(KeyCode::Escape); }

std::string TestInput::DumpShown() {
    std::string out;
    std::function<void(const GameObject&, int)> walk = [&](const GameObject& g, int depth) {
        if (!g.activeSelf() || g.IsDestroyed()) return;
        // Two spaces per level; line breaks and quotes in texts are escaped below, so a text
        // cannot split its object's line.
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
        out += g.name();
        for (auto* t : g.GetComponents<Text>()) {
            if (!t->enabled()) continue;
            out += " \"";
            for (char ch : t->text()) {
                if (ch == '\n') out += "\\n";
                else if (ch == '"') out += "\\\"";
                else out += ch;
            }
            out += '"';
        }
        out += '\n';
        for (auto& k : g.children()) walk(*k, depth + 1);
    };
    for (GameObject* r : Runtime::Roots()) walk(*r, 0);
    return out;
}

}  // namespace engine
