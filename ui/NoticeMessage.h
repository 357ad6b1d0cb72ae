#pragma once
#include <vector>

#include "ui/NoticeMessageBase.h"
#include "ui/ViewTree.h"

// A toast front end (every front end draws through NotiManager).
class NoticeMessage : public NoticeMessageBase<NoticeMessage> {
    ENGINE_COMPONENT(NoticeMessage, NoticeMessageBase<NoticeMessage>)
public:
    static void BuildView(engine::GameObject& root);
};
