/*
 * Each click tweens the target to the absolute local x PosX, wherever it stood.
 */
#include "ui/MoveCursor.h"

#include "lib/ZQTOOL.h"

void MoveCursor::OnClick() { ZQTOOLLIB::ZQTOOL::DOLocalMoveX(m_gTarget.Get(), PosX, Duration); }

ENGINE_METHODS(MoveCursor, ENGINE_METHOD(MoveCursor, OnClick))
