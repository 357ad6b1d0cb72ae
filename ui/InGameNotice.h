#pragma once
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "ui/MessageWindow.h"
#include "ui/ViewTree.h"

// The one-line notice: closes 3 s after it opened; a second notice while
// one is shown is dropped.
class InGameNotice : public MessageWindow<InGameNotice> {
    ENGINE_COMPONENT(InGameNotice, MessageWindow<InGameNotice>)
public:
    static constexpr float kShowSeconds = 3.0f;

    engine::Handle<engine::Text> m_Message;

    void Show(const std::string& szMessage);
    // The time is not used: every notice lasts 3 s.
    void Show(const std::string& szMessage, float ftime);
    void Show(const std::string& szMessage, CBClose cbclose);
    // The notice's view moved to height h first.
    void Show(float h, const std::string& szMessage, float ftime);

    static void BuildView(engine::GameObject& root);
};
