/*
 * Converts JSON value trees to BSON bytes and back. Writing recurses between WriteDocument and
 * WriteElement, reserving each length as a zero and patching it once the content is out. Reading
 * recurses between Document and Value, which share a position that moves forward and an end that
 * no value may cross. Both sides count depth from 1 at the root, repair texts to valid UTF-8,
 * convert dates between local time and UTC, and report failure by throwing BsonError.
 */
#include "engine/Bson.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <string>

#include "engine/Device.h"

namespace engine {

namespace {

using namespace std::chrono;

// The date range of the game's dates, 0001-01-01 to 9999-12-31, in UTC
// milliseconds since the Unix epoch. Dates outside are clamped to it, so
// the minimum date (which has no UTC form east of Greenwich) still travels
// as itself.
constexpr int64_t kMinDateMs = -62135596800000;
constexpr int64_t kMaxDateMs = 253402300799999;

// ---------------------------------------------------------------- writer

void PutI32(Bytes& out, int32_t v) {
    // Going through unsigned keeps the shifts well defined for negatives; the lowest byte goes
    // first, so 260 becomes 04 01 00 00.
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void PutI64(Bytes& out, int64_t v) {
    auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// Overwrites four bytes already reserved at `at`. The size arrives unnarrowed so that the limit is
// tested before it is cut to 32 bits.
void PatchI32(Bytes& out, std::size_t at, std::size_t v) {
    if (v > kBsonMaxSize) throw BsonError("BSON document larger than " + std::to_string(kBsonMaxSize) + " bytes");
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(u >> (8 * i));
}

// Texts and keys go out as UTF-8 even when a value was given other bytes.
void PutUtf8(Bytes& out, std::string_view s) {
    if (IsValidUtf8(s)) {
        out.insert(out.end(), s.begin(), s.end());
    } else {
        std::string clean = SanitizeUtf8(s);
        out.insert(out.end(), clean.begin(), clean.end());
    }
}

void PutKey(Bytes& out, std::string_view key) {
    // Keys carry no length and end at their first zero byte, so an embedded one would cut the key
    // short and turn its rest into element data.
    if (key.find('\0') != std::string_view::npos) throw BsonError("BSON key holds a zero byte");
    PutUtf8(out, key);
    out.push_back(0);
}

int64_t DateToUtcMs(DateTime local) {
    // The minimum skips the time zone shift, and UtcMsToLocal maps it straight back, so it
    // survives a round trip in any zone.
    if (local <= MinDate()) return kMinDateMs;
    DateTime max{duration_cast<DateTime::duration>(milliseconds(kMaxDateMs))};
    if (local >= max) return kMaxDateMs;
    int64_t ms = duration_cast<milliseconds>(Device::LocalToUtc(local).time_since_epoch()).count();
    // The shift to UTC can still carry a date near either end out of the range.
    return std::clamp(ms, kMinDateMs, kMaxDateMs);
}

void WriteDocument(Bytes& out, const JsonValue& doc, int depth);

void WriteElement(Bytes& out, std::string_view key, const JsonValue* v, int depth) {
    // A null pointer is written as a BSON null, so v is dereferenced only in the cases below where
    // it is set.
    JsonKind kind = v ? v->Kind() : JsonKind::Null;
    switch (kind) {
        case JsonKind::Text: {
            out.push_back(0x02);
            PutKey(out, key);
            const auto& s = v->AsText();
            // Tested on the raw text first, so an oversized one is refused before it is copied;
            // the + 1 is the closing zero.
            if (s.size() + 1 > kBsonMaxSize) throw BsonError("BSON text too long");
            std::size_t at = out.size();
            PutI32(out, 0);
            PutUtf8(out, s);
            out.push_back(0);
            // The count covers the text and its zero but not the four length bytes: "hi" gives 3.
            std::size_t n = out.size() - at - 4;  // a replacement may lengthen the text
            if (n > kBsonMaxSize) throw BsonError("BSON text too long");
            PatchI32(out, at, n);
            break;
        }
        case JsonKind::Int:
            out.push_back(0x12);
            PutKey(out, key);
            PutI64(out, v->AsInt());
            break;
        case JsonKind::Real: {
            out.push_back(0x01);
            PutKey(out, key);
            double d = v->AsReal();
            uint64_t bits;
            std::memcpy(&bits, &d, 8);
            // The double travels as its raw bit pattern, so no digits are lost and the byte order
            // matches the integers.
            PutI64(out, static_cast<int64_t>(bits));
            break;
        }
        case JsonKind::Bool:
            out.push_back(0x08);
            PutKey(out, key);
            out.push_back(v->AsBool() ? 1 : 0);
            break;
        case JsonKind::Null:
            out.push_back(0x0A);
            PutKey(out, key);
            break;
        case JsonKind::Object:
        case JsonKind::Array:
            out.push_back(kind == JsonKind::Object ? 0x03 : 0x04);
            PutKey(out, key);
            WriteDocument(out, *v, depth + 1);
            break;
        case JsonKind::Bytes: {
            out.push_back(0x05);
            PutKey(out, key);
            const auto& b = v->AsBytes();
            // Must come before the cast below, which narrows the size to 32 bits.
            if (b.size() > kBsonMaxSize) throw BsonError("BSON binary too long");
            PutI32(out, static_cast<int32_t>(b.size()));
            out.push_back(0x00);
            out.insert(out.end(), b.begin(), b.end());
            break;
        }
        case JsonKind::Date:
            out.push_back(0x09);
            PutKey(out, key);
            PutI64(out, DateToUtcMs(v->AsDate()));
            break;
    }
}

void WriteDocument(Bytes& out, const JsonValue& doc, int depth) {
    // Bounds the recursion, so a very deep tree ends in an error rather than an exhausted stack.
    if (depth > kJsonMaxDepth) throw BsonError("BSON nesting deeper than " + std::to_string(kJsonMaxDepth));
    std::size_t start = out.size();
    PutI32(out, 0);
    if (doc.IsObject()) {
        for (const auto& m : doc.Members()) WriteElement(out, m.first, m.second.get(), depth);
    } else {
        // Array items are keyed by their index as text: "0", "1", "2".
        std::size_t i = 0;
        for (const auto& e : doc.Items()) WriteElement(out, std::to_string(i++), e.get(), depth);
    }
    out.push_back(0);
    // Unlike a text's length, this one counts its own four bytes and the closing zero, so an empty
    // document is 05 00 00 00 00.
    PatchI32(out, start, out.size() - start);
}

// ---------------------------------------------------------------- reader

class Reader {
public:
    explicit Reader(const uint8_t* data) : m_p(data) {}

    // Reads the document at `at`, which must end at or before `limit`.
    Json Document(std::size_t at, std::size_t limit, bool isArray, int depth, std::size_t& length) {
        if (depth > kJsonMaxDepth) Fail("nesting deeper than " + std::to_string(kJsonMaxDepth));
        // Four length bytes and the terminator are the least a document can hold; this also makes
        // the length itself readable.
        if (limit - at < 5) Fail("document shorter than 5 bytes");
        int32_t len = I32(at);
        // The sign is settled first, since a negative length cast to size_t would turn huge.
        if (len < 5 || static_cast<std::size_t>(len) > limit - at) Fail("document length out of bounds");
        if (static_cast<std::size_t>(len) > kBsonMaxSize) Fail("document too large");
        length = static_cast<std::size_t>(len);
        // Elements are read up to here, exclusive, so none of them can consume the terminator.
        std::size_t end = at + length - 1;  // the terminating zero
        if (m_p[end] != 0) Fail("document not terminated");

        Json doc = isArray ? MakeArray() : MakeObject();
        std::size_t pos = at + 4;
        while (pos < end) {
            uint8_t type = m_p[pos++];
            // A zero type byte marks the end of the list, which must coincide with the end the
            // length promised.
            if (type == 0) Fail("element list ends before the document");
            std::size_t keyEnd = pos;
            while (keyEnd < end && m_p[keyEnd] != 0) ++keyEnd;
            if (keyEnd >= end) Fail("key not terminated");
            std::string key = SanitizeUtf8(m_p + pos, keyEnd - pos);
            pos = keyEnd + 1;
            Json v = Value(type, pos, end, depth);
            // Array keys are parsed but ignored: items keep the order in which they appear,
            // whatever their keys say.
            if (isArray) doc->Push(std::move(v));
            else doc->Set(key, std::move(v));
        }
        return doc;
    }

private:
    [[noreturn]] static void Fail(const std::string& why) { throw BsonError("malformed BSON: " + why); }

    void Need(std::size_t pos, std::size_t n, std::size_t end) const {
        // Subtracting after the first test avoids pos + n, which could wrap around for a large n.
        if (pos > end || end - pos < n) Fail("value runs past its document");
    }
    int32_t I32(std::size_t at) const {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= uint32_t{m_p[at + static_cast<std::size_t>(i)]} << (8 * i);
        return static_cast<int32_t>(u);
    }
    int64_t I64(std::size_t at) const {
        uint64_t u = 0;
        for (int i = 0; i < 8; ++i) u |= uint64_t{m_p[at + static_cast<std::size_t>(i)]} << (8 * i);
        return static_cast<int64_t>(u);
    }

    static DateTime UtcMsToLocal(int64_t ms) {
        if (ms <= kMinDateMs) return MinDate();
        ms = std::min(ms, kMaxDateMs);
        DateTime local = Device::UtcToLocal(DateTime{duration_cast<DateTime::duration>(milliseconds(ms))});
        // West of Greenwich the shift can fall below the minimum: 01:00 UTC on the first day is
        // still the day before at UTC-5.
        return local < MinDate() ? MinDate() : local;
    }

    Json Value(uint8_t type, std::size_t& pos, std::size_t end, int depth) {
        switch (type) {
            case 0x01: {
                Need(pos, 8, end);
                uint64_t bits = static_cast<uint64_t>(I64(pos));
                double d;
                std::memcpy(&d, &bits, 8);
                pos += 8;
                return MakeValue(d);
            }
            case 0x02: {
                Need(pos, 4, end);
                int32_t n = I32(pos);
                pos += 4;
                // The length includes the closing zero, so an empty text has length 1 and 0 is
                // malformed.
                if (n < 1) Fail("text length out of bounds");
                Need(pos, static_cast<std::size_t>(n), end);
                if (m_p[pos + static_cast<std::size_t>(n) - 1] != 0) Fail("text not terminated");
                auto s = SanitizeUtf8(m_p + pos, static_cast<std::size_t>(n) - 1);
                pos += static_cast<std::size_t>(n);
                return MakeValue(std::move(s));
            }
            case 0x03:
            case 0x04: {
                std::size_t len = 0;
                // The parent's end is the limit, so a nested document can't claim bytes beyond it.
                Json d = Document(pos, end, type == 0x04, depth + 1, len);
                pos += len;
                return d;
            }
            case 0x05: {
                Need(pos, 5, end);
                int32_t n = I32(pos);
                pos += 5;  // length and subtype
                if (n < 0) Fail("binary length out of bounds");
                Need(pos, static_cast<std::size_t>(n), end);
                std::size_t from = pos;
                std::size_t count = static_cast<std::size_t>(n);
                // The subtype is the byte just passed. With n = 7 the inner length must be 3, and
                // those 3 bytes are the result.
                if (m_p[pos - 1] == 0x02) {
                    // old-style binary: an inner length, then the bytes
                    if (n < 4 || I32(pos) != n - 4) Fail("old-style binary lengths disagree");
                    from += 4;
                    count -= 4;
                }
                Bytes b(m_p + from, m_p + from + count);
                pos += static_cast<std::size_t>(n);
                return MakeValue(std::move(b));
            }
            case 0x07: {
                Need(pos, 12, end);
                // These 12 bytes become a 24-digit lowercase hex text, which is written back as an
                // ordinary text if encoded again.
                static const char hex[] = "0123456789abcdef";
                std::string s;
                for (int i = 0; i < 12; ++i) {
                    uint8_t c = m_p[pos + static_cast<std::size_t>(i)];
                    s += hex[c >> 4];
                    s += hex[c & 15];
                }
                pos += 12;
                return MakeValue(std::move(s));
            }
            case 0x08: {
                Need(pos, 1, end);
                uint8_t b = m_p[pos++];
                if (b > 1) Fail("boolean neither 0 nor 1");
                return MakeValue(b == 1);
            }
            case 0x09: {
                Need(pos, 8, end);
                int64_t ms = I64(pos);
                pos += 8;
                return MakeValue(UtcMsToLocal(ms));
            }
            case 0x0A: return MakeNull();
            case 0x10: {
                Need(pos, 4, end);
                int32_t v = I32(pos);
                pos += 4;
                // Widened to the tree's one integer kind, so encoding it again yields the 64-bit
                // type 0x12.
                return MakeValue(static_cast<int64_t>(v));
            }
            case 0x12: {
                Need(pos, 8, end);
                int64_t v = I64(pos);
                pos += 8;
                return MakeValue(v);
            }
            // Without a known type the value's size is unknown too, so the reader can't skip it
            // and go on.
            default: Fail("unsupported element type " + std::to_string(type));
        }
    }

    const uint8_t* m_p;
};

}  // namespace

// Appends to `out`, leaving earlier content in place. The root's own kind isn't stored: BsonDecode
// reads the top level as an object, so an array root returns with keys "0", "1" and so on.
void BsonEncode(const JsonValue& root, Bytes& out) {
    if (!root.IsContainer()) throw BsonError("BSON must start with an object or array");
    std::size_t start = out.size();
    try {
        WriteDocument(out, root, 1);
    } catch (...) {
        // Removes the partial document, so on failure the caller's buffer has its former length
        // again.
        out.resize(start);
        throw;
    }
}

Bytes BsonEncode(const JsonValue& root) {
    Bytes out;
    BsonEncode(root, out);
    return out;
}

Json BsonDecode(const uint8_t* data, std::size_t size, std::size_t* used) {
    // Null data counts as empty input and fails the 5-byte minimum before anything is read.
    if (!data) size = 0;
    Reader r(data);
    std::size_t len = 0;
    Json doc = r.Document(0, size, false, 1, len);
    // Set only on success. Bytes after the document are not an error, so a caller can use this
    // length to find what follows.
    if (used) *used = len;
    return doc;
}

}  // namespace engine
