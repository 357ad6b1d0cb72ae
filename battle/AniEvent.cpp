/*
 * Ends an effect clip's object: a pooled parent's Close takes precedence, and plain deactivation
 * is the fallback.
 */
#include "battle/AniEvent.h"

#include "battle/Pool_Lifetime.h"
#include "engine/GameObject.h"

void AniEvent::OnEndEvent() {
    if (auto* pooled = GetComponentInParent<Pool_Lifetime>())
        pooled->Close();
    else
        gameObject()->SetActive(false);
}

ENGINE_METHODS(AniEvent, ENGINE_METHOD(AniEvent, OnEndEvent))
