/*
 * Supplies an empty view for NoticeMessage and registers no methods for calls by name.
 */
#include "ui/NoticeMessage.h"

#include "ui/ViewBuilder.h"

void NoticeMessage::BuildView(engine::GameObject& root) { ViewBuilder<NoticeMessage> v(root); }

ENGINE_NO_METHODS(NoticeMessage)
