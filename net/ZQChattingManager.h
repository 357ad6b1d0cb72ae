/*
 * Declares a chat log that one manager fills through AddChatt and SystemMessage, and that readers
 * take through GetData.
 */
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "ui/ZQManager.h"

// A bounded log of the chat lines the server pushes.
class ZQChattingManager : public ZQManager<ZQChattingManager> {
    ENGINE_COMPONENT(ZQChattingManager, ZQManager<ZQChattingManager>)
public:
    struct ChatData {
        int ID = 0;
        int CharNumber = 0;
        std::string Name;
        std::string ChattingMsg;
        std::string ChatTime;
        int Grade = 0;
    };
    static constexpr int MAXCOUNT = 100;

    // Oldest line at the front, newest at the back.
    std::deque<ChatData> m_kList;

    void AddChatt(int ID, int CharNumber, const std::string& Name, const std::string& ChattingMsg,
                  const std::string& ChatTime, int Grade);
    void SystemMessage(const std::string& szstr);
    // Returns the live list, so the reference changes with the next AddChatt; copy it to keep a
    // snapshot.
    const std::deque<ChatData>& GetData(int nMax) const;
};
