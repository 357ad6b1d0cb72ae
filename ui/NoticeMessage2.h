#pragma once
#include <vector>

#include "ui/NoticeMessageBase.h"
#include "ui/ViewTree.h"

// The second toast front end (the skill-cast notice); it looks like the first.
class NoticeMessage2 : public NoticeMessageBase<NoticeMessage2> {
    ENGINE_COMPONENT(NoticeMessage2, NoticeMessageBase<NoticeMessage2>)
public:
    static void BuildView(engine::GameObject& root);
};
