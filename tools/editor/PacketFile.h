#pragma once
#include <cstdint>
#include <vector>

#include "engine/MemoryStream.h"

// A packet recorder that was never finished: it records and writes nothing.
class PacketFile {
public:
    struct PCKETDATA {
        int32_t m_DeleyTime = 0;
        engine::Bytes m_kBytes;
    };

    std::vector<PCKETDATA> m_kList;
    float m_fStarttime = 0;

    void Begin() {}
    void AddData(const engine::Bytes&) {}
    void Save() {}
};
