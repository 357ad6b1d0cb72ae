#pragma once
#include <cstdint>
#include <string>

// A name and a number; kept with the library, nothing fills it yet.
struct BUILDATA {
    std::string name;
    int32_t GNumber = 0;
};
