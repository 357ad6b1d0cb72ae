#include "engine/Input.h"

#include <set>

namespace engine {
namespace {
std::set<KeyCode> g_pending;
std::set<KeyCode> g_down;
}  // namespace

bool Input::GetKeyDown(KeyCode k) { return g_down.count(k) > 0; }
bool Input::GetKey(KeyCode k) { return g_down.count(k) > 0; }
void Input::PressKey(KeyCode k) { g_pending.insert(k); }
void Input::BeginFrame() {
    g_down = std::move(g_pending);
    g_pending.clear();
}
void Input::Reset() {
    g_pending.clear();
    g_down.clear();
}

}  // namespace engine
