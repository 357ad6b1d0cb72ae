#pragma once
// What the list rows and the loadout tabs need of the game's button: find
// the buttons below an object, give one its disabled look, and mark the tab
// that selects itself. The game's button (ZQButton) is the installed kind;
// tests may install another.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace buttonseam {

struct Kind {
    // The button on an object, or nothing.
    std::function<engine::Component*(const engine::GameObject&)> on;
    std::function<void(engine::Component& button, bool disabled, const std::string& message)> setDisableView;
    std::function<void(engine::Component& button, bool firstSelect)> setFirstSelect;
};

// The installed kind: ZQButton unless a test installs another.
Kind& Installed();

// The buttons on root and below it in tree order, root first; hidden ones
// only with includeInactive.
std::vector<engine::Component*> Find(const engine::GameObject& root, bool includeInactive);
void SetDisableView(engine::Component& button, bool disabled, const std::string& message = {});
void SetFirstSelect(engine::Component& button, bool firstSelect);

}  // namespace buttonseam
