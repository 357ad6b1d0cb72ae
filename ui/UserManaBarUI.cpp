/*
 * Refreshes an actor's mana bar every 0.1 s through the health bar's FindUser and SetBar; OnEnable
 * saves the actor and scale that IRun uses until the actor is gone.
 */
#include "ui/UserManaBarUI.h"

#include "battle/ZQObject.h"
#include "ui/UserHPBarUI.h"

void UserManaBarUI::OnEnable() {
    ZQObject* user = UserHPBarUI::FindUser(*this);
    if (!user) return;
    m_User = engine::Handle<ZQObject>(user);
    m_vScale = transform().localScale();
    m_fdist = 1;
    StopAllCoroutines();
    StartCoroutine("IRun");
}

engine::Routine UserManaBarUI::IRun() {
    for (;;) {
        ZQObject* user = m_User.Get();
        if (!user) co_return;
        UserHPBarUI::SetBar(transform(), static_cast<float>(user->GetManaRate()), m_fdist, m_vScale);
        co_await engine::WaitForSeconds(0.1f);
    }
}

ENGINE_METHODS(UserManaBarUI, ENGINE_METHOD(UserManaBarUI, IRun))
