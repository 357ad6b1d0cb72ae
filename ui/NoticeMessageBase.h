#pragma once
#include <string>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "lib/ZQLib.h"
#include "ui/MessageWindow.h"
#include "ui/NotiManager.h"

// A toast front end: the toast itself is drawn by NotiManager, and the
// notice window is not opened. Every toast lasts 2 s.
template <class T>
class NoticeMessageBase : public MessageWindow<T> {
    ENGINE_ABSTRACT_COMPONENT(NoticeMessageBase, MessageWindow<T>)
public:
    static void Show(const std::string& szMessage) { Show(szMessage, engine::Color::white()); }
    static void Show(const std::string& szMessage, float ftime) {
        (void)ftime;
        Show(szMessage);
    }
    // The callback runs once, 2 s later, also when the toast was dropped as
    // a repeat (the forced logouts quit through it).
    static void Show(const std::string& szMessage, BaseUI::CBClose cbclose) {
        Show(szMessage);
        if (!cbclose) return;
        T* self = WindowUI<T>::Instance();
        if (self && self->gameObject()->activeInHierarchy()) self->StartCoroutine(ICloseAfter(std::move(cbclose)));
        else ZQLib::TimerFuc(NotiManager::kToastSeconds, std::move(cbclose));
    }
    static void Show(const std::string& szMessage, engine::Color kColor) {
        if (NotiManager* spawner = NotiManager::Instance()) spawner->Show(szMessage, kColor);
        else engine::Log::Info("notice: " + szMessage + " (no toast spawner)");
    }

private:
    static engine::Routine ICloseAfter(BaseUI::CBClose cb) {
        co_await engine::WaitForSeconds(NotiManager::kToastSeconds);
        cb();
    }
};
