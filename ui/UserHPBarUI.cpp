/*
 * Resizes an actor's health bar every 0.1 s: OnEnable finds the actor and saves the scale, then
 * IRun loops until the actor is gone.
 */
#include "ui/UserHPBarUI.h"

#include "battle/GamePlay.h"
#include "battle/ZQObject.h"

void UserHPBarUI::SetBar(engine::Transform& bar, float r, float fdist, engine::Vector3 saved) {
    bar.localScale({r * fdist, saved.y, saved.z});
    engine::Vector3 p = bar.localPosition();
    // Scaling works about the centre, so the bar also shifts: a rate of 0.5 gives x = -0.25 and
    // the left end stays at -0.5.
    p.x = (1 - r * fdist) * -0.5f;
    bar.localPosition(p);
}

ZQObject* UserHPBarUI::FindUser(const engine::Component& bar) {
    const GamePlay* page = GamePlay::Instance();
    if (!page || !page->IsShow()) return nullptr;
    return bar.GetComponentInParent<ZQObject>();
}

void UserHPBarUI::OnEnable() {
    ZQObject* user = FindUser(*this);
    if (!user) return;
    m_User = engine::Handle<ZQObject>(user);
    m_vScale = transform().localScale();
    m_fdist = 1;
    StopAllCoroutines();
    StartCoroutine("IRun");
}

engine::Routine UserHPBarUI::IRun() {
    for (;;) {
        const ZQObject* user = m_User.Get();
        if (!user) co_return;
        SetBar(transform(), user->GetHPRate(), m_fdist, m_vScale);
        co_await engine::WaitForSeconds(0.1f);
    }
}

ENGINE_METHODS(UserHPBarUI, ENGINE_METHOD(UserHPBarUI, IRun))
