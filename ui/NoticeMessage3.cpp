/*
 * Builds one labelled text and writes a number into it; Show depends on the handle that BuildView
 * binds and does nothing without it.
 */
#include "ui/NoticeMessage3.h"

#include "engine/Format.h"
#include "ui/ViewBuilder.h"

void NoticeMessage3::Show(const std::string&, double val) {
    if (auto* t = m_kAttac.Get()) t->text(engine::Format("{0}", {val}));
}

void NoticeMessage3::BuildView(engine::GameObject& root) {
    ViewBuilder<NoticeMessage3> v(root);
    v.Node("View", 600, 120).Visible().Label("Attack").Bind(&NoticeMessage3::m_kAttac);
}

ENGINE_NO_METHODS(NoticeMessage3)
