#pragma once
#include <string>

// A toast shown for two seconds.
class NoticeMessage {
public:
    static void Show(const std::string& message);
};
