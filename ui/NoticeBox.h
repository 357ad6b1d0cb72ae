/*
 * Declares a message window that shows a notice with its title, text, date and reward. The named
 * handles refer to Text elements, while m_View holds whole objects. Show takes the notice kind as
 * a number and a callback for closing.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "ui/MessageWindow.h"
#include "ui/ViewTree.h"

// The notice board entry: one view per notice kind.
class NoticeBox : public MessageWindow<NoticeBox> {
    ENGINE_COMPONENT(NoticeBox, MessageWindow<NoticeBox>)
public:
    engine::Handle<engine::Text> m_kTitle, m_kTitle2, m_kText, m_kText2, m_kDate, m_kDate2, m_kGem;
    std::vector<engine::Handle<engine::GameObject>> m_View;

    void Show(int nType, const std::string& szTitle, const std::string& szText, const std::string& szDate, int Reward,
              CBClose cbfun);

    static void BuildView(engine::GameObject& root);
};
