/*
 * Appends chat and system lines to one bounded deque and hands it out whole.
 */
#include "net/ZQChattingManager.h"

#include "engine/Device.h"
#include "engine/Format.h"

void ZQChattingManager::AddChatt(int ID, int CharNumber, const std::string& Name, const std::string& ChattingMsg,
                                 const std::string& ChatTime, int Grade) {
    m_kList.push_back({ID, CharNumber, Name, ChattingMsg, ChatTime, Grade});
    // One line goes in, so one removal is enough: the 101st line pushes out the first.
    if (static_cast<int>(m_kList.size()) > MAXCOUNT) m_kList.pop_front();
}

// System lines are told apart by ID 0 and an empty name.
void ZQChattingManager::SystemMessage(const std::string& szstr) {
    AddChatt(0, 0, "", szstr, engine::ToText(engine::Device::LocalNow()), 0);
}

const std::deque<ZQChattingManager::ChatData>& ZQChattingManager::GetData(int) const { return m_kList; }

ENGINE_NO_METHODS(ZQChattingManager)
