#include "ui/NoticeMessage.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

namespace {

// Carries the toasts' timers until the window framework shows them; it
// survives scene loads like the popup layer it stands for.
class NoticeTimer : public engine::Component {
    ENGINE_COMPONENT(NoticeTimer, engine::Component)
public:
    engine::Routine IClose(CallBackFunction close) {
        co_await engine::WaitForSeconds(NoticeMessage::kShowSeconds);
        if (close) close();
    }
};

engine::Handle<NoticeTimer> g_timer;

NoticeTimer* Timer() {
    if (auto* t = g_timer.Get()) return t;
    auto* holder = engine::GameObject::Create("NoticeMessage");
    holder->DontDestroyOnLoad();
    g_timer = engine::Handle<NoticeTimer>(holder->AddComponent<NoticeTimer>());
    return g_timer.Get();
}

}  // namespace

ENGINE_NO_METHODS(NoticeTimer)

void NoticeMessage::Show(const std::string& message) { engine::Log::Info("notice: " + message); }

void NoticeMessage::Show(const std::string& message, CallBackFunction close) {
    Show(message);
    if (close) Timer()->StartCoroutine(Timer()->IClose(std::move(close)));
}
