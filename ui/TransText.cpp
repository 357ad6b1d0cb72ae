#include "ui/TransText.h"

#include "data/ZQLocalization.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

void TransText::UpdateTrans() {
    const ZQLocalization* loc = ZQLocalization::Instance();
    if (!loc || loc->GetDataCount() <= 0) return;
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    // a text already translated is no key, so enabling again changes nothing
    m_nNumber = loc->GetLanguageNumber(text->text());
    if (m_nNumber != 0) text->text(loc->GetLanguage(m_nNumber));
}

ENGINE_NO_METHODS(TransText)
