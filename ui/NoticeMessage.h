#pragma once
#include <string>

#include "lib/ZQCallbacks.h"

// A toast shown for two seconds.
class NoticeMessage {
public:
    static constexpr float kShowSeconds = 2.0f;
    static void Show(const std::string& message);
    // The close callback runs once, when the toast ends.
    static void Show(const std::string& message, CallBackFunction close);
};
