/*
 * Schedules Close by name on enabling and cancels it by the same name on disabling.
 */
#include "ui/ZQDisbale.h"

#include "engine/GameObject.h"

void ZQDisbale::OnEnable() { Invoke("Close", time); }

void ZQDisbale::OnDisable() { CancelInvoke("Close"); }

void ZQDisbale::Close() { gameObject()->SetActive(false); }

ENGINE_METHODS(ZQDisbale, ENGINE_METHOD(ZQDisbale, Close))
