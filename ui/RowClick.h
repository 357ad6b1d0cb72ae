#pragma once
// Row buttons that talk to their row: the list's row template gets the
// listener, and every row cloned from it keeps its own.
#include <string>

#include "engine/GameObject.h"
#include "ui/SlotItemUI.h"
#include "ui/ZQButton.h"

// A click on the template's button `button` calls the row view's operation
// `method`; nothing when the template has no such button or no row view.
inline void ClickRow(engine::GameObject& tmpl, const std::string& button, const std::string& method) {
    auto* slot = tmpl.GetComponent<SlotItemUI>();
    if (auto* btn = tmpl.transform().Find(button))
        if (auto* b = btn->gameObject()->GetComponent<ZQButton>(); b && slot)
            b->ClickFunction.AddPersistentListener(slot, method);
}
