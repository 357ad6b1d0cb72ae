/*
 * UpdateData switches the object on before it tests the text, so an object hidden earlier comes
 * back and one without a text stays visible.
 */
#include "ui/CheckHideObjectUI.h"

#include "engine/GameObject.h"

ENGINE_NO_METHODS(CheckHideObjectUI)

void CheckHideObjectUI::UpdateData() {
    gameObject()->SetActive(true);
    const ZQText* t = m_kText.Get();
    if (!t) return;
    const bool nothing =
        t->m_kTextType == ZQText::TEXTTYPE::NUMBER ? t->GetNumber() == 0 : t->text().empty();
    if (nothing) gameObject()->SetActive(false);
}
