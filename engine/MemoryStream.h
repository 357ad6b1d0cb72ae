/*
 * Keeps bytes in one vector and writes them at a position that each write moves on, replacing what
 * is there and growing the vector as needed.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

// A growable in-memory byte stream with a read/write position.
struct MemoryStream {
    Bytes data;
    std::size_t position = 0;

    MemoryStream() = default;
    explicit MemoryStream(Bytes bytes) : data(std::move(bytes)) {}

    std::size_t Length() const { return data.size(); }
    const Bytes& ToArray() const { return data; }
    void Write(const uint8_t* p, std::size_t n) {
        if (position == data.size()) {
            data.insert(data.end(), p, p + n);
        } else {
            // With 4 bytes and position 6, writing 2 grows the data to 8, bytes 4 and 5 being
            // zero.
            if (position + n > data.size()) data.resize(position + n);
            for (std::size_t i = 0; i < n; ++i) data[position + i] = p[i];
        }
        position += n;
    }
};

}  // namespace engine
