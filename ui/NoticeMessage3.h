#pragma once
#include <string>
#include <vector>

#include "ui/NoticeMessageBase.h"
#include "ui/ViewTree.h"
#include "ui/ZQText.h"

// The attack-power number.
class NoticeMessage3 : public NoticeMessageBase<NoticeMessage3> {
    ENGINE_COMPONENT(NoticeMessage3, NoticeMessageBase<NoticeMessage3>)
public:
    engine::Handle<ZQText> m_kAttac;

    // Writes the number; the message text is not shown, and nothing opens.
    void Show(const std::string& szmessage, double val);

    static void BuildView(engine::GameObject& root);
};
