#include "battle/CameraShakeUI.h"

#include "battle/CameraShake.h"

void CameraShakeUI::OnEnable() {
    if (auto* shake = CameraShake::Instance()) shake->Begin(Shake);
    // a switch-off and on again starts the countdown anew
    CancelInvoke("CloseObject");
    if (CloseTime > 0) Invoke("CloseObject", CloseTime);
}

void CameraShakeUI::CloseObject() { gameObject()->SetActive(false); }

ENGINE_METHODS(CameraShakeUI, ENGINE_METHOD(CameraShakeUI, CloseObject))
