#pragma once
#include <string>

#include "engine/Component.h"

// Renames the object and everything under it: the last m_szName1 in each
// name becomes m_szName2.
class Convertname : public engine::Component {
    ENGINE_COMPONENT(Convertname, engine::Component)
public:
    std::string m_szName1;
    std::string m_szName2;

    // Refused (logged) with an empty m_szName1: every name would hold it.
    void Convert();
};
