#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/MessageWindow.h"
#include "ui/ViewTree.h"

// The toast spawner: each toast is a copy of the template, shown 2 s.
class NotiManager : public MessageWindow<NotiManager> {
    ENGINE_COMPONENT(NotiManager, MessageWindow<NotiManager>)
public:
    static constexpr float kToastSeconds = 2.0f;
    static constexpr float kForgetSeconds = 0.5f;

    // The toasts' local height.
    float m_height = 252;
    // The toast template (kept hidden).
    engine::Handle<engine::GameObject> m_gTemplate;
    // The last toast shown.
    std::string m_szMessage;

    // Spawns one toast; the same text as the last one is dropped, and the
    // memory of it is cleared 0.5 s after such a repeat.
    void Show(const std::string& szMessage, engine::Color kColor);
    void Clear() { m_szMessage.clear(); }

    static void BuildView(engine::GameObject& root);
};
