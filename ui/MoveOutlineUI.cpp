/*
 * A click moves the marker shared through MainUI, with the duration set there; only PosX belongs
 * to this component.
 */
#include "ui/MoveOutlineUI.h"

#include "data/ZQGlobal.h"
#include "lib/ZQTOOL.h"
#include "ui/MainUI.h"

void MoveOutlineUI::OnClick() {
    if (!ZQGlobal::g_bGameStart) return;
    auto* main = MainUI::Instance();
    if (!main) return;
    ZQTOOLLIB::ZQTOOL::DOLocalMoveX(main->m_gOutline.Get(), PosX, main->m_OutlineTime);
}

ENGINE_METHODS(MoveOutlineUI, ENGINE_METHOD(MoveOutlineUI, OnClick))
