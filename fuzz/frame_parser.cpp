// The transport's frame parser on arbitrary received bytes: it gives whole
// frames, waits for more, or refuses, never reading past the bytes it has;
// every whole frame's document frames and parses back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/Log.h"
#include "net/ZQSocket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetStderr(false);
        return true;
    }();
    (void)quiet;
    // what a broken connection leaves is cut after its whole frames, inside the bytes
    const std::size_t whole = ZQSocket::WholeFramesPrefix(data, size);
    if (whole > size) std::abort();
    if (whole > 0 && ZQSocket::ReadFrame(data, whole).kind == ZQSocket::Frame::Kind::Partial) std::abort();
    std::size_t at = 0;
    for (int i = 0; i < ZQSocket::kFramesPerPass && at < size; ++i) {
        ZQSocket::Frame f = ZQSocket::ReadFrame(data + at, size - at);
        if (f.kind != ZQSocket::Frame::Kind::Whole) break;
        if (f.length < 4 || f.length > size - at || !f.document) std::abort();
        at += f.length;
        auto again = ZQSocket::MakeFrame(f.document);
        if (!again) std::abort();
        ZQSocket::Frame back = ZQSocket::ReadFrame(again->data(), again->size());
        if (back.kind != ZQSocket::Frame::Kind::Whole || !engine::JsonEquals(back.document, f.document)) std::abort();
    }
    engine::Log::Clear();
    return 0;
}
