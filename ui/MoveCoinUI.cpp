/*
 * Launches coins at intervals from a coroutine begun in Start, then destroys the whole object.
 */
#include "ui/MoveCoinUI.h"

#include "engine/Runtime.h"
#include "lib/ZQTOOL.h"

using engine::GameObject;

ENGINE_METHODS(MoveCoinUI, ENGINE_METHOD(MoveCoinUI, IRun))

void MoveCoinUI::Start() { StartCoroutine("IRun"); }

void MoveCoinUI::Send(GameObject* coin) {
    GameObject* target = m_gTarget.Get();
    if (!coin || !target) return;
    ZQTOOLLIB::ZQTOOL::DOMove(coin, target->transform().position(), m_fTime);
}

engine::Routine MoveCoinUI::IRun() {
    co_await engine::NextFrame{};
    // Starts at 1 because the original flies last: a count of 3 sends two copies 0.2 s apart and
    // then m_gVisible, and a count of 0 or 1 sends just the original.
    for (int i = 1; i < m_nCount; ++i) {
        if (GameObject* visible = m_gVisible.Get()) {
            GameObject* copy = engine::Instantiate(*visible, gameObject());
            // Copies start at this object's origin, unscaled and unrotated.
            copy->transform().localPosition({0, 0, 0});
            copy->transform().localScale({1, 1, 1});
            copy->transform().localRotation(engine::Quaternion::identity());
            Send(copy);
        }
        co_await engine::WaitForSeconds(0.2f);
    }
    Send(m_gVisible.Get());
    co_await engine::NextFrame{};
    // the copies go with the object, landed or not
    engine::Destroy(gameObject(), 0.1f);
}
