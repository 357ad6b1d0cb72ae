#pragma once
// The silent log sink: diagnostic texts passed here are dropped.
#include <string_view>

class DebugX {
public:
    static void Log(std::string_view /*text*/) {}
};
