#pragma once
#include <string>

namespace ZQStruct {

class QUESTDATA {
public:
    int m_nID = 0;
    std::string m_szTitle;
    std::string m_szHelp;
    std::string m_szIcon;
    int m_nMaxCount = 0;
    int m_nCount = 0;
    int m_nRewardCount = 0;
    int m_nRewardEnd = 0;
    // The quest's achievement id on the game-services platform.
    std::string m_szGoogleID;
};

}  // namespace ZQStruct
