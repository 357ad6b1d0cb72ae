#pragma once
#include <string>

#include "engine/GameObject.h"
#include "ui/ZQManager.h"
#include "ui/ZQText.h"

// The guide overlay with its help text. It keeps no record of steps: no
// step counts as done, so every marker shows its hint while it exists.
class ZQTutoManager : public ZQManager<ZQTutoManager> {
    ENGINE_COMPONENT(ZQTutoManager, ZQManager<ZQTutoManager>)
public:
    engine::Handle<engine::GameObject> m_gUIDir;  // the overlay
    engine::Handle<ZQText> m_kText;                // its help text

    bool IsRun(const std::string& szname) const;
    // Shows the overlay with the help and lifts gObject above it.
    void Run(engine::GameObject* gObject, const std::string& szHelp);
    void EndTask(const std::string& szname);
};
