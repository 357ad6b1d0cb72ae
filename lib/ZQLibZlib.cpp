// The zlib codec of ZQLib: one zlib stream (header 78 9C, Adler-32 trailer)
// per call, pumped through a 1024-byte work buffer. Nothing is shared between
// threads, so the codec needs no lock.
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/Log.h"
#include "lib/ZQLib.h"

namespace {

constexpr std::size_t kWorkBuffer = 1024;

// A deflater at level 6 costs a quarter of a megabyte of fresh tables to set
// up, which dwarfs the work for the small documents the game sends; each
// thread keeps one and resets it per call, which gives the same stream.
class Deflater {
public:
    Deflater() { m_ok = deflateInit(&m_z, 6) == Z_OK; }
    ~Deflater() {
        if (m_ok) deflateEnd(&m_z);
    }
    z_stream* Begin() {
        if (!m_ok) return nullptr;
        if (m_used && deflateReset(&m_z) != Z_OK) return nullptr;
        m_used = true;
        return &m_z;
    }

private:
    z_stream m_z{};
    bool m_ok = false;
    bool m_used = false;
};

bool Deflate(const uint8_t* in, std::size_t size, engine::Bytes& out) {
    thread_local Deflater deflater;
    z_stream* z = deflater.Begin();
    if (!z) return false;
    uint8_t work[kWorkBuffer];
    z->next_in = const_cast<Bytef*>(in);
    z->avail_in = 0;
    int rc = Z_OK;
    std::size_t left = size;
    do {
        if (z->avail_in == 0 && left > 0) {
            auto chunk = static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
            z->avail_in = chunk;
            left -= chunk;
        }
        z->next_out = work;
        z->avail_out = kWorkBuffer;
        rc = deflate(z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_ERROR) break;
        out.insert(out.end(), work, work + (kWorkBuffer - z->avail_out));
    } while (rc != Z_STREAM_END);
    return rc == Z_STREAM_END;
}

enum class InflateResult { Ok, Truncated, Corrupt, TooLarge };

// `used` receives the bytes of input the stream took (all of them unless Ok).
InflateResult Inflate(const uint8_t* in, std::size_t size, std::size_t cap, engine::Bytes& out,
                      std::size_t& used) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return InflateResult::Corrupt;
    uint8_t work[kWorkBuffer];
    z.next_in = const_cast<Bytef*>(in);
    std::size_t left = size;
    InflateResult result = InflateResult::Truncated;
    for (;;) {
        if (z.avail_in == 0 && left > 0) {
            auto chunk = static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
            z.avail_in = chunk;
            left -= chunk;
        }
        z.next_out = work;
        z.avail_out = kWorkBuffer;
        int rc = inflate(&z, Z_NO_FLUSH);
        std::size_t made = kWorkBuffer - z.avail_out;
        if (out.size() + made > cap) {
            result = InflateResult::TooLarge;
            break;
        }
        out.insert(out.end(), work, work + made);
        if (rc == Z_STREAM_END) {
            result = InflateResult::Ok;  // whatever follows the stream is ignored
            break;
        }
        if (rc == Z_OK) continue;
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && left == 0) {
            result = InflateResult::Truncated;  // input ran out before the end
            break;
        }
        result = InflateResult::Corrupt;  // bad header, block or checksum
        break;
    }
    used = size - left - z.avail_in;
    inflateEnd(&z);
    return result;
}

// The start of the range [offset, size); false when the offset lies outside.
bool ValidOffset(const engine::Bytes& bytes, int offset) {
    return offset >= 0 && static_cast<std::size_t>(offset) <= bytes.size();
}

}  // namespace

std::shared_ptr<engine::MemoryStream> ZQLib::compress(const engine::Bytes* bytes, int offset) {
    if (bytes == nullptr || !ValidOffset(*bytes, offset)) return nullptr;
    auto stream = std::make_shared<engine::MemoryStream>();
    auto at = static_cast<std::size_t>(offset);
    if (!Deflate(bytes->data() + at, bytes->size() - at, stream->data)) {
        engine::Log::Error("ZQLib.compress: deflate failed");
        return nullptr;
    }
    stream->position = 0;
    return stream;
}

std::optional<engine::Bytes> ZQLib::compressByte(const engine::Bytes* bytes) {
    auto s = compress(bytes, 0);
    if (!s) return std::nullopt;
    return std::move(s->data);
}

std::shared_ptr<engine::MemoryStream> ZQLib::Uncompress(const engine::Bytes* bytes, int offset) {
    return Uncompress(bytes, offset, kInflateGamedata);
}

std::shared_ptr<engine::MemoryStream> ZQLib::Uncompress(const engine::Bytes* bytes, int offset, std::size_t cap,
                                                        std::size_t* used) {
    // The shortest complete stream is 8 bytes, but anything under 10 is refused.
    if (bytes == nullptr || bytes->size() < 10 || !ValidOffset(*bytes, offset)) return nullptr;
    auto stream = std::make_shared<engine::MemoryStream>();
    auto at = static_cast<std::size_t>(offset);
    std::size_t took = 0;
    auto r = Inflate(bytes->data() + at, bytes->size() - at, cap, stream->data, took);
    if (r == InflateResult::TooLarge)
        engine::Log::Warning("ZQLib.Uncompress: stream inflates past " + std::to_string(cap) + " bytes; refused");
    if (r != InflateResult::Ok) return nullptr;
    if (used) *used = took;
    stream->position = 0;
    return stream;
}

std::optional<engine::Bytes> ZQLib::UncompressByte(const engine::Bytes* bytes, int start, int length) {
    if (bytes == nullptr || length == 0) return std::nullopt;
    if (start < 0 || length < 0 || static_cast<std::size_t>(start) > bytes->size() ||
        static_cast<std::size_t>(length) > bytes->size() - static_cast<std::size_t>(start)) {
        engine::Log::Error("ZQLib.UncompressByte: range " + std::to_string(start) + "+" + std::to_string(length) +
                           " outside " + std::to_string(bytes->size()) + " bytes");
        return std::nullopt;
    }
    engine::Bytes out;
    std::size_t used = 0;
    auto r = Inflate(bytes->data() + start, static_cast<std::size_t>(length), kInflateGamedata, out, used);
    switch (r) {
        case InflateResult::Ok: return out;
        case InflateResult::Truncated: engine::Log::Error("ZQLib.UncompressByte: truncated zlib stream"); break;
        case InflateResult::Corrupt: engine::Log::Error("ZQLib.UncompressByte: corrupt zlib stream"); break;
        case InflateResult::TooLarge:
            engine::Log::Error("ZQLib.UncompressByte: stream inflates past " + std::to_string(kInflateGamedata) +
                               " bytes");
            break;
    }
    return std::nullopt;
}
