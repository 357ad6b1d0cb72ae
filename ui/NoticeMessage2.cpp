/*
 * Supplies an empty view for NoticeMessage2 and registers no methods for calls by name.
 */
#include "ui/NoticeMessage2.h"

#include "ui/ViewBuilder.h"

void NoticeMessage2::BuildView(engine::GameObject& root) { ViewBuilder<NoticeMessage2> v(root); }

ENGINE_NO_METHODS(NoticeMessage2)
